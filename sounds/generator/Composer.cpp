#include "Composer.h"

#include <cstdint>
#include <vector>

namespace soundgen {

namespace {

enum Program {
  PIANO = 0, CELESTA = 8, VIBES = 11, MARIMBA = 12, ORGAN = 19, ACCORDION = 21, NYLON_GUITAR = 24,
  ACOUSTIC_BASS = 32, FINGER_BASS = 33, SYNTH_BASS = 38, HARP = 46, STRINGS = 48, SLOW_STRINGS = 49,
  CHOIR = 52, BRASS = 61, CLARINET = 71, FLUTE = 73, PAN_FLUTE = 75, SQUARE_LEAD = 80, SAW_LEAD = 81,
  WARM_PAD = 89, HALO_PAD = 94, FIDDLE = 110,
};

enum Drums { NONE, SOFT, PULSE, DRIVING, SHANTY };

struct Style {
  int root;                  // MIDI key of the tonic in the melody's octave
  std::vector<int> mode;     // semitones of the scale
  std::vector<int> chords;   // scale degree (0-based) of each bar's chord, repeated
  int pad, bass, lead, counter;
  Drums drums;
  double noteDensity;        // 0..1: how busy the melody is
  std::uint32_t seed;
};

const std::vector<int> MAJOR = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> MINOR = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> DORIAN = {0, 2, 3, 5, 7, 9, 10};
const std::vector<int> LYDIAN = {0, 2, 4, 6, 7, 9, 11};
const std::vector<int> PHRYGIAN = {0, 1, 3, 5, 7, 8, 10};

Style StyleOf(const std::string& clip) {
  if (clip == "Music Intro") return {74, DORIAN, {0, 6, 3, 4, 0, 5, 3, 4}, SLOW_STRINGS, HARP, CELESTA, FLUTE, NONE, 0.35, 11};
  if (clip == "Music Study") return {77, MAJOR, {0, 5, 3, 4, 0, 3, 1, 4}, PIANO, ACOUSTIC_BASS, CLARINET, PIANO, SOFT, 0.45, 23};
  if (clip == "Music Greenhouse") return {79, LYDIAN, {0, 1, 0, 4, 5, 1, 3, 4}, WARM_PAD, FINGER_BASS, MARIMBA, PAN_FLUTE, PULSE, 0.6, 37};
  if (clip == "Music Engine Room") return {69, MINOR, {0, 0, 5, 6, 0, 3, 4, 4}, ORGAN, SYNTH_BASS, BRASS, SQUARE_LEAD, DRIVING, 0.55, 41};
  if (clip == "Music Buffer Stream") return {76, PHRYGIAN, {0, 1, 0, 6, 5, 1, 6, 0}, HALO_PAD, SYNTH_BASS, SAW_LEAD, VIBES, DRIVING, 0.7, 53};
  if (clip == "Music Observatory") return {72, MAJOR, {0, 3, 5, 4, 0, 3, 1, 4}, CHOIR, HARP, VIBES, CELESTA, NONE, 0.3, 67};
  if (clip == "Music Credits") return {74, MAJOR, {0, 4, 5, 3, 0, 4, 3, 4}, STRINGS, ACOUSTIC_BASS, FLUTE, NYLON_GUITAR, SOFT, 0.5, 71};
  // The gramophone's sea shanty.
  return {74, DORIAN, {0, 0, 6, 6, 0, 3, 4, 0}, ACCORDION, ACOUSTIC_BASS, FIDDLE, ACCORDION, SHANTY, 0.6, 83};
}

// A small deterministic generator (xorshift32).
struct Random {
  std::uint32_t state;
  std::uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  double Unit() { return (Next() & 0xFFFFFF) / double(0x1000000); }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
};

// The key of a scale step (0 = tonic, may be negative or above 6) from a root.
int KeyOf(const Style& s, int root, int step) {
  const int n = static_cast<int>(s.mode.size());
  int octave = step >= 0 ? step / n : -((-step + n - 1) / n);
  int degree = step - octave * n;
  return root + 12 * octave + s.mode[degree];
}

enum Channel { PAD = 0, BASS = 1, LEAD = 2, COUNTER = 3, PERCUSSION = 9 };

}  // namespace

NoteList ComposeTrack(const std::string& clip, int beatsPerMinute, int bars) {
  const Style s = StyleOf(clip);
  Random random{s.seed};
  NoteList tune;
  tune.beatsPerMinute = beatsPerMinute;
  tune.bars = bars;
  tune.programs[PAD] = s.pad;
  tune.programs[BASS] = s.bass;
  tune.programs[LEAD] = s.lead;
  tune.programs[COUNTER] = s.counter;
  int melodyStep = 7;  // the tonic an octave up from the pad's root, in scale steps
  // The last bars go home to the tonic, so the loop comes round to its start.
  auto chordOf = [&](int bar) { return bar >= bars - 1 ? 0 : s.chords[static_cast<std::size_t>(bar) % s.chords.size()]; };
  for (int bar = 0; bar < bars; ++bar) {
    const double at = bar * 4.0;
    const int chord = chordOf(bar);
    // Pad: the chord's triad held for the bar, below the melody.
    for (int third = 0; third < 3; ++third)
      tune.notes.push_back({PAD, KeyOf(s, s.root - 12, chord + 2 * third), 52, at, 3.95});
    // Bass: the chord's root on one and three, its fifth on the offbeat of a busy bar.
    const int bassKey = KeyOf(s, s.root - 36, chord);
    tune.notes.push_back({BASS, bassKey, 82, at, 1.9});
    tune.notes.push_back({BASS, s.drums == SHANTY ? KeyOf(s, s.root - 36, chord + 4) : bassKey, 74, at + 2, 1.9});
    if (s.noteDensity > 0.5) tune.notes.push_back({BASS, KeyOf(s, s.root - 36, chord + 4), 64, at + 3.5, 0.45});
    // Melody on an eighth-note grid: chord tones on the strong beats, steps in between, rests
    // by the room's density; the last bar ends on the tonic.
    for (int eighth = 0; eighth < 8;) {
      const double start = at + eighth * 0.5;
      const bool strong = eighth % 4 == 0;
      if (bar == bars - 1) {
        if (eighth == 0) tune.notes.push_back({LEAD, KeyOf(s, s.root, 0), 84, start, 3.5});
        break;
      }
      if (!strong && random.Unit() > s.noteDensity) {
        ++eighth;
        continue;
      }
      if (strong) {
        // The nearest chord tone to where the tune stands.
        int best = melodyStep;
        int bestDistance = 99;
        for (int octave = -1; octave <= 2; ++octave)
          for (int third = 0; third < 3; ++third) {
            const int candidate = chord + 2 * third + 7 * octave;
            const int distance = std::abs(candidate - melodyStep) + (candidate < 3 || candidate > 12 ? 10 : 0);
            if (distance < bestDistance) {
              best = candidate;
              bestDistance = distance;
            }
          }
        melodyStep = best;
      } else {
        static constexpr int MOVES[] = {-2, -1, -1, 1, 1, 2, 0, 3};
        melodyStep += MOVES[random.Below(8)];
        if (melodyStep < 2) melodyStep += 2;
        if (melodyStep > 13) melodyStep -= 3;
      }
      const int length = std::min(8 - eighth, strong ? 1 + random.Below(3) : 1 + random.Below(2));
      tune.notes.push_back({LEAD, KeyOf(s, s.root - 12, melodyStep), strong ? 88 : 74, start, length * 0.5 - 0.05});
      eighth += length;
    }
    // A counter line every other bar: the chord's third and fifth answering the melody.
    if (bar % 2 == 1 && bar < bars - 1) {
      tune.notes.push_back({COUNTER, KeyOf(s, s.root - 12, chord + 2), 58, at + 1, 0.9});
      tune.notes.push_back({COUNTER, KeyOf(s, s.root - 12, chord + 4), 58, at + 2.5, 1.4});
    }
    // Drums (General MIDI percussion keys).
    constexpr int KICK = 36, SNARE = 38, CLOSED_HAT = 42, SHAKER = 70, TAMBOURINE = 54, RIDE = 51;
    switch (s.drums) {
      case NONE: break;
      case SOFT:
        for (int beat = 0; beat < 4; ++beat) tune.notes.push_back({PERCUSSION, SHAKER, beat % 2 ? 40 : 55, at + beat, 0.2});
        break;
      case PULSE:
        tune.notes.push_back({PERCUSSION, KICK, 70, at, 0.2});
        tune.notes.push_back({PERCUSSION, KICK, 60, at + 2.5, 0.2});
        for (int e = 0; e < 8; ++e) tune.notes.push_back({PERCUSSION, SHAKER, e % 2 ? 38 : 52, at + e * 0.5, 0.2});
        break;
      case DRIVING:
        for (int beat = 0; beat < 4; ++beat) {
          tune.notes.push_back({PERCUSSION, beat % 2 ? SNARE : KICK, beat % 2 ? 78 : 92, at + beat, 0.2});
          tune.notes.push_back({PERCUSSION, CLOSED_HAT, 56, at + beat + 0.5, 0.1});
        }
        if (bar % 4 == 3) tune.notes.push_back({PERCUSSION, RIDE, 70, at + 3.5, 0.3});
        break;
      case SHANTY:
        tune.notes.push_back({PERCUSSION, KICK, 84, at, 0.2});
        tune.notes.push_back({PERCUSSION, KICK, 72, at + 2, 0.2});
        tune.notes.push_back({PERCUSSION, TAMBOURINE, 60, at + 1, 0.2});
        tune.notes.push_back({PERCUSSION, TAMBOURINE, 60, at + 3, 0.2});
        break;
    }
  }
  return tune;
}

}  // namespace soundgen

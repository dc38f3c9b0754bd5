#pragma once
// A tune as the generator writes it: notes on MIDI channels in beats, the tempo, and each
// channel's General MIDI instrument. Written out as a MIDI file and rendered by FluidSynth.
#include <array>
#include <vector>

namespace soundgen {

struct Note {
  int channel;  // 0..15; 9 is percussion
  int key;
  int velocity;
  double startBeat;
  double lengthBeats;
};

struct NoteList {
  int beatsPerMinute = 90;
  int bars = 8;
  std::array<int, 16> programs{};  // General MIDI program per channel (0-based)
  std::vector<Note> notes;
  double Seconds() const { return bars * 4 * 60.0 / beatsPerMinute; }
  double BeatSeconds() const { return 60.0 / beatsPerMinute; }
};

}  // namespace soundgen

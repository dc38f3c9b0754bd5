// The game's sound generator, run by the build: writes the sound effects (synthesised), the
// room music (composed as MIDI, written as .mid, rendered with FluidSynth through a General MIDI
// sound font and kept as Ogg Vorbis) and the sounds taken from Debian's freedesktop sound theme
// into one folder, where the game finds them by clip name.
//
//   quillow_soundgen OUTPUT_FOLDER SOUND_FONT FREEDESKTOP_SOUND_FOLDER
#include <fluidsynth.h>
#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "Composer.h"
#include "Effects.h"
#include "MidiWriter.h"
#include "game/shell/RoomMusicTracks.h"

namespace fs = std::filesystem;

namespace {

constexpr int RATE = 48000;
// How long the reverb rings on after a tune's last bar; it is laid over the tune's start so the
// loop comes round without a cut.
constexpr double TAIL_SECONDS = 3;

std::string FileStem(const std::string& clip) {
  std::string stem;
  for (char c : clip) stem += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return stem;
}

bool WriteSound(const fs::path& path, const std::vector<float>& samples, int channels, int format, double quality = 0) {
  SF_INFO info{};
  info.samplerate = RATE;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) {
    std::fprintf(stderr, "soundgen: %s: %s\n", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  if (quality > 0) sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  const sf_count_t frames = static_cast<sf_count_t>(samples.size() / channels);
  const bool ok = sf_writef_float(file, samples.data(), frames) == frames;
  return sf_close(file) == 0 && ok;
}

void Quiet(int, const char*, void*) {}

// Renders the tune as it loops: stereo float at 48 kHz, exactly its length, its ending's reverb
// folded onto its start, the loudest sample at -3 dBFS.
std::vector<float> RenderTune(const soundgen::NoteList& tune, const std::string& soundFont) {
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", RATE);
  fluid_settings_setnum(settings, "synth.gain", 0.5);
  fluid_settings_setint(settings, "synth.cpu-cores", 1);
  fluid_synth_t* synth = new_fluid_synth(settings);
  std::vector<float> out;
  if (fluid_synth_sfload(synth, soundFont.c_str(), 1) == FLUID_FAILED) {
    std::fprintf(stderr, "soundgen: cannot load the sound font %s\n", soundFont.c_str());
  } else {
    for (int c = 0; c < 16; ++c)
      if (c != 9) fluid_synth_program_change(synth, c, tune.programs[static_cast<std::size_t>(c)]);
    struct Event {
      long frame;
      bool on;
      int channel, key, velocity;
    };
    std::vector<Event> events;
    for (const auto& n : tune.notes) {
      events.push_back({std::lround(n.startBeat * tune.BeatSeconds() * RATE), true, n.channel, n.key, n.velocity});
      events.push_back({std::lround((n.startBeat + n.lengthBeats) * tune.BeatSeconds() * RATE), false, n.channel, n.key, 0});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
      return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
    });
    const long length = std::lround(tune.Seconds() * RATE);
    const long total = length + static_cast<long>(TAIL_SECONDS * RATE);
    std::vector<float> left(static_cast<std::size_t>(total)), right(static_cast<std::size_t>(total));
    constexpr long BLOCK = 64;
    std::size_t next = 0;
    for (long at = 0; at < total; at += BLOCK) {
      while (next < events.size() && events[next].frame <= at) {
        const Event& e = events[next++];
        if (e.on) fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
        else fluid_synth_noteoff(synth, e.channel, e.key);
      }
      const int n = static_cast<int>(std::min(BLOCK, total - at));
      fluid_synth_write_float(synth, n, left.data() + at, 0, 1, right.data() + at, 0, 1);
    }
    out.resize(static_cast<std::size_t>(length) * 2);
    for (long i = 0; i < length; ++i) {
      const long wrapped = i + length;  // the tail, laid over the start
      const float l = left[i] + (wrapped < total ? left[wrapped] : 0);
      const float r = right[i] + (wrapped < total ? right[wrapped] : 0);
      out[static_cast<std::size_t>(i) * 2] = l;
      out[static_cast<std::size_t>(i) * 2 + 1] = r;
    }
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    const float gain = peak > 0 ? 0.7079f / peak : 0;
    for (float& v : out) v *= gain;
  }
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: quillow_soundgen OUTPUT_FOLDER SOUND_FONT FREEDESKTOP_SOUND_FOLDER\n");
    return 2;
  }
  const fs::path folder = argv[1];
  const std::string soundFont = argv[2];
  const fs::path freedesktop = argv[3];
  std::error_code ec;
  fs::create_directories(folder / "midi", ec);
  for (int level = 0; level < LAST_LOG_LEVEL; ++level) fluid_set_log_function(level, Quiet, nullptr);

  int written = 0;
  for (const auto& effect : soundgen::MakeEffects()) {
    if (!WriteSound(folder / (FileStem(effect.clip) + ".wav"), effect.samples, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16))
      return 1;
    ++written;
  }
  const bool haveFont = fs::is_regular_file(soundFont, ec);
  if (!haveFont) std::fprintf(stderr, "soundgen: no sound font at %s: the rooms will have no music\n", soundFont.c_str());
  // One synthesiser per tune, side by side: the tunes are the build step's time.
  std::vector<std::future<int>> tunes;
  for (const auto& track : quillow::ROOM_MUSIC_TRACKS)
    tunes.push_back(std::async(std::launch::async, [&folder, &soundFont, haveFont, track]() -> int {
      const soundgen::NoteList tune = soundgen::ComposeTrack(track.clip, track.beatsPerMinute, track.bars);
      const std::string stem = FileStem(track.clip);
      if (!soundgen::WriteMidiFile(tune, (folder / "midi" / (stem + ".mid")).string())) return -1;
      if (!haveFont) return 0;
      const std::vector<float> samples = RenderTune(tune, soundFont);
      if (samples.empty()) return 0;
      return WriteSound(folder / (stem + ".ogg"), samples, 2, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.4) ? 1 : -1;
    }));
  bool failed = false;
  for (auto& tune : tunes) {
    const int made = tune.get();
    failed = failed || made < 0;
    written += std::max(made, 0);
  }
  if (failed) return 1;
  // From Debian's freedesktop sound theme (free licence), under the game's own names.
  const std::pair<const char*, const char*> borrowed[] = {{"complete.oga", "achievement-unlocked.oga"},
                                                          {"message.oga", "bug-report-sent.oga"}};
  for (const auto& [from, to] : borrowed) {
    if (fs::copy_file(freedesktop / from, folder / to, fs::copy_options::overwrite_existing, ec)) ++written;
    else std::fprintf(stderr, "soundgen: %s not there (sound-theme-freedesktop): %s stays silent\n", from, to);
  }
  std::ofstream(folder / "generated.stamp") << written << " sounds\n";
  return 0;
}

#pragma once
// Mixes the playing voices into interleaved stereo float at 48 kHz. Each voice reads a decoded
// clip or a stream at its own rate (clip rate / 48 kHz x pitch x time scale, with linear
// interpolation) and its gain. Gains never jump: every change, a start, a stop or a hold moves
// by at most 1/RAMP_FRAMES per sample, so nothing clicks. Render allocates nothing and takes no
// lock: it touches only the fixed voice table and the clips' samples.
#include <array>
#include <cstdint>
#include <span>

namespace quillow {

class ClipStream;
struct ClipSamples;

struct VoiceParams {
  std::uint64_t number = 0;  // one playback of one source; a new Play is a new number
  const ClipSamples* samples = nullptr;
  ClipStream* stream = nullptr;
  float gain = 0;
  double rate = 1;
  bool loop = false;
  // Paused, or a game-time clip while the game stands still: fades out and keeps its place.
  bool held = false;
  // How long the voice would take to fade from full scale to silence once it is no longer named
  // (stopped, or its source gone), so a quieter one is silent sooner; 0: RAMP_FRAMES.
  int releaseFrames = 0;
};

class MixRenderer {
 public:
  static constexpr int MAX_VOICES = 128;
  // 5 ms: the time a gain change from silence to full scale takes.
  static constexpr int RAMP_FRAMES = 240;

  // The voices that should sound from now on. New numbers start at their clip's beginning,
  // numbers no longer named fade out and are dropped; beyond MAX_VOICES the rest are not heard.
  void SetVoices(std::span<const VoiceParams> voices);
  // Writes frames x 2 samples (left, right), each within -1..1: up to 0.8 the exact sum, above it
  // bent softly towards full scale.
  void Render(float* out, int frames);

  // Whether a voice of this number still sounds or fades (its clip must stay alive until not).
  bool HasVoice(std::uint64_t number) const;
  // Whether a voice has played its clip to the end (and is silent since).
  bool HasFinished(std::uint64_t number) const;
  // The source frame a voice reads next (streams are read ahead of it), or -1.
  double Position(std::uint64_t number) const;
  int VoiceCount() const;

 private:
  enum class State : std::uint8_t { Free, Playing, Finished, Leaving };
  struct Voice {
    VoiceParams params;
    double position = 0;
    float gain = 0;
    float fall = 0;  // gain lost per sample while leaving
    State state = State::Free;
  };
  void RenderVoice(Voice& voice, float* out, int frames);

  // Room for a full set while the previous one fades out.
  std::array<Voice, MAX_VOICES * 2> voices_{};
};

}  // namespace quillow

#pragma once
// Where the mix goes: a WAV file, the sound card. Sinks may outlive the world that feeds them
// (an autoplay run writes one file over several scenes, each its own world).
namespace quillow {

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // frames x 2 interleaved samples at 48 kHz, called on the game thread at the end of a frame.
  virtual void Write(const float* samples, int frames) = 0;
};

}  // namespace quillow

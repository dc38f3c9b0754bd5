#pragma once
// The sound card, through SDL2: the mixer's samples, made on the game thread at the end of each
// frame, go through a lock-free ring to SDL's audio callback, which only copies them out. The
// callback allocates nothing and waits for nothing; when the game falls behind it plays silence
// and fills up again before it goes on, so a stalled frame is a gap, not a stutter.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioSink.h"

namespace quillow {

struct SdlLibrary;

class SdlAudioOutput : public AudioSink {
 public:
  // 0.34 s: room for a slow frame or two; beyond that new samples are dropped.
  static constexpr std::uint32_t RING_FRAMES = 16384;
  // What the ring holds before the card starts (and starts again after running dry): 50 ms.
  static constexpr std::uint32_t START_FRAMES = 2400;
  // The most it holds: if the card plays a little slower than the game's clock, samples beyond
  // 150 ms are dropped rather than heard ever later.
  static constexpr std::uint32_t MOST_FRAMES = 7200;

  explicit SdlAudioOutput(const SdlLibrary& sdl) : sdl_(sdl) {}
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Opens the default device at 48 kHz stereo float; false with the reason (no sound card).
  bool Open(std::string& error);
  void Write(const float* samples, int frames) override;
  // Times the card found the ring empty since it started.
  std::uint64_t Underruns() const { return underruns_.load(std::memory_order_relaxed); }

  // SDL's callback; public for the allocation benchmark.
  static void Callback(void* self, Uint8* stream, int bytes);

 private:
  void Fill(float* out, std::uint32_t frames);

  const SdlLibrary& sdl_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  std::unique_ptr<float[]> ring_ = std::make_unique<float[]>(RING_FRAMES * 2);
  std::atomic<std::uint64_t> written_{0};  // frames, by the game thread
  std::atomic<std::uint64_t> read_{0};     // frames, by the callback
  std::atomic<std::uint64_t> underruns_{0};
  bool filling_ = true;  // the callback's own: waiting for START_FRAMES
};

}  // namespace quillow

/*
 * Feeds an SDL audio device from a ring of interleaved stereo frames. Two counters that only grow
 * tie both ends together: Write alone moves written_, Fill alone moves read_, and their difference
 * is what the ring holds. Each side publishes its counter with release after touching the samples,
 * and the other loads it with acquire, so the scheme holds for one writing thread and one
 * callback.
 */
#include "platform/host/window/SdlAudioOutput.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/AudioFormat.h"
#include "platform/host/window/SdlLibrary.h"

namespace quillow {

SdlAudioOutput::~SdlAudioOutput() {
  // Closing the device ends the callbacks, so it comes before the ring they read is freed.
  if (device_) sdl_.CloseAudioDevice(device_);
  if (subsystem_) sdl_.QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::Open(std::string& error) {
  if (sdl_.InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no sound: ") + sdl_.GetError();
    return false;
  }
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = MIX_SAMPLE_RATE;
  want.format = AUDIO_F32SYS;
  want.channels = MIX_CHANNELS;
  want.samples = 1024;
  want.callback = &SdlAudioOutput::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = sdl_.OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    error = std::string("no sound device: ") + sdl_.GetError();
    return false;
  }
  // SDL opens a device paused; the callback starts running here.
  sdl_.PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioOutput::Write(const float* samples, int frames) {
  const std::uint64_t written = written_.load(std::memory_order_relaxed);
  const std::uint64_t read = read_.load(std::memory_order_acquire);
  const auto held = static_cast<std::uint32_t>(written - read);
  // With 7000 frames held, a block of 800 finds room for 200 and loses its last 600.
  const std::uint32_t room = held < MOST_FRAMES ? MOST_FRAMES - held : 0;
  const std::uint32_t n = std::min<std::uint32_t>(room, static_cast<std::uint32_t>(std::max(0, frames)));
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint64_t at = (written + i) % RING_FRAMES;
    ring_[at * 2] = samples[i * 2];
    ring_[at * 2 + 1] = samples[i * 2 + 1];
  }
  written_.store(written + n, std::memory_order_release);
}

void SdlAudioOutput::Callback(void* self, Uint8* stream, int bytes) {
  static_cast<SdlAudioOutput*>(self)->Fill(reinterpret_cast<float*>(stream),
                                           static_cast<std::uint32_t>(bytes) / (sizeof(float) * 2));
}

void SdlAudioOutput::Fill(float* out, std::uint32_t frames) {
  const std::uint64_t read = read_.load(std::memory_order_relaxed);
  const std::uint64_t available = written_.load(std::memory_order_acquire) - read;
  if (filling_ && available < START_FRAMES) {
    std::memset(out, 0, static_cast<std::size_t>(frames) * 2 * sizeof(float));
    return;
  }
  filling_ = false;
  const auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(available, frames));
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint64_t at = (read + i) % RING_FRAMES;
    out[i * 2] = ring_[at * 2];
    out[i * 2 + 1] = ring_[at * 2 + 1];
  }
  if (n < frames) {
    // With 300 frames left for a block of 1024, 300 are played and 724 are silence.
    std::memset(out + n * 2, 0, static_cast<std::size_t>(frames - n) * 2 * sizeof(float));
    underruns_.fetch_add(1, std::memory_order_relaxed);
    filling_ = true;
  }
  read_.store(read + n, std::memory_order_release);
}

}  // namespace quillow

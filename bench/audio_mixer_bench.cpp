// The mixer's cost: one 10 ms block (480 frames) of 64 playing voices, the goal under 0.5 ms (5 %
// of a core), and what the block and the sound card's callback allocate (nothing, counted). The
// game-thread frame that gathers 64 sources and mixes their 10 ms is measured beside it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSink.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixRenderer.h"
#include "platform/host/headless/HeadlessHost.h"
#ifdef QUILLOW_HAVE_WINDOW
#include "platform/host/window/SdlAudioOutput.h"
#include "platform/host/window/SdlLibrary.h"
#endif

namespace {

using namespace quillow;

constexpr int VOICES = 64;
constexpr int BLOCK = 480;  // 10 ms at 48 kHz

// Samples are interleaved and every channel of a frame carries the same sine. Two seconds at 44100
// Hz in stereo make 88200 frames, so 176400 floats.
std::shared_ptr<ClipSamples> Tone(double hertz, int sampleRate, int channels, double seconds) {
  auto clip = std::make_shared<ClipSamples>();
  clip->sampleRate = sampleRate;
  clip->channels = channels;
  const int frames = static_cast<int>(seconds * sampleRate);
  clip->samples.resize(static_cast<std::size_t>(frames * channels));
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      clip->samples[static_cast<std::size_t>(f * channels + c)] =
          0.2f * static_cast<float>(std::sin(6.2831853 * hertz * f / sampleRate));
  return clip;
}

// A mix of what a room plays: 48 kHz mono effects, 44.1 kHz stereo music, some at another pitch.
std::vector<std::shared_ptr<ClipSamples>> Clips() {
  return {Tone(440, 48000, 1, 2), Tone(330, 44100, 2, 2), Tone(550, 22050, 1, 2), Tone(220, 48000, 2, 2)};
}

void BM_MixBlock64Voices(benchmark::State& state) {
  const auto clips = Clips();
  std::vector<VoiceParams> voices;
  for (int i = 0; i < VOICES; ++i) {
    const ClipSamples& clip = *clips[static_cast<std::size_t>(i) % clips.size()];
    // The voice holds a plain pointer to its clip, so the clips vector has to outlive the
    // renderer. The step is clip frames per output frame: voice 1 (44.1 kHz) advances 0.91875,
    // voice 2 (22.05 kHz, raised by 1.25) about 0.574. Clips repeat every 4 voices and the raised
    // pitch every 3, so each clip is played at both pitches.
    voices.push_back({static_cast<std::uint64_t>(i + 1), &clip, nullptr, 0.5f,
                      clip.sampleRate / 48000.0 * (i % 3 == 2 ? 1.25 : 1.0), true, false});
  }
  MixRenderer renderer;
  renderer.SetVoices(voices);
  std::vector<float> out(BLOCK * 2);
  renderer.Render(out.data(), BLOCK);  // past the start ramps
  // Read after the first Render, so what setting up the voices and the first block allocated stays
  // out of the count.
  const long long before = bench::allocations.load();
  for (auto _ : state) {
    renderer.Render(out.data(), BLOCK);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["allocations_per_block"] =
      static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["voices"] = renderer.VoiceCount();
}
BENCHMARK(BM_MixBlock64Voices)->Unit(benchmark::kMicrosecond);

// Discards the mix, so the measured frame holds no output device's work.
struct NullSink : AudioSink {
  void Write(const float*, int) override {}
};

void BM_GameFrameOf64PlayingSources(benchmark::State& state) {
  HeadlessHost host({}, 0.01f);
  World& world = host.GetWorld();
  NullSink sink;
  world.Get<AudioMixer>().AddSink(sink);
  const auto clips = Clips();
  world.RegisterScene("Hall", [&](World& w) {
    for (int i = 0; i < VOICES; ++i) {
      auto& source = w.CreateObject("Source").AddComponent<AudioSource>();
      source.SetClip(AudioClip::FromSamples("tone", clips[static_cast<std::size_t>(i) % clips.size()]));
      source.SetLoop(true);
      source.SetVolume(0.5f);
    }
  });
  world.LoadSceneNow("Hall");
  host.StepFrames(3);
  for (auto _ : state) host.StepFrame();
  // The mixer's total includes the three frames stepped before timing began, hence the + 3. With
  // 97 iterations, 48000 mixed frames over 100 steps give 480 a step.
  state.counters["frames_mixed_per_step"] =
      static_cast<double>(world.Get<AudioMixer>().FramesMixed()) / static_cast<double>(state.iterations() + 3);
}
BENCHMARK(BM_GameFrameOf64PlayingSources)->Unit(benchmark::kMicrosecond);

#ifdef QUILLOW_HAVE_WINDOW
void BM_SoundCardCallback(benchmark::State& state) {
  SdlLibrary none{};
  SdlAudioOutput output(none);
  std::vector<float> block(BLOCK * 2, 0.1f);
  std::vector<Uint8> card(BLOCK * 2 * sizeof(float));
  // Eight blocks (3840 frames, 80 ms) are queued ahead. Each iteration then writes one block and
  // asks for one, since the card buffer is 480 * 2 floats in bytes, so supply matches demand.
  for (int i = 0; i < 8; ++i) output.Write(block.data(), BLOCK);
  long long inCallback = 0;
  for (auto _ : state) {
    output.Write(block.data(), BLOCK);
    // The counter is read around the callback alone: the Write above is part of the measured time
    // but not of the allocation count.
    const long long before = bench::allocations.load();
    SdlAudioOutput::Callback(&output, card.data(), static_cast<int>(card.size()));
    inCallback += bench::allocations.load() - before;
    benchmark::DoNotOptimize(card.data());
  }
  // A total over the whole run, not an average, so even a single allocation shows as 1.
  state.counters["allocations_in_callback"] = static_cast<double>(inCallback);
  state.counters["underruns"] = static_cast<double>(output.Underruns());
}
BENCHMARK(BM_SoundCardCallback)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

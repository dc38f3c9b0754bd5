// Every frame of every built-in scene as a player sees it: the scene's own autoplay script played
// at 1920 x 1080, every frame composed, each frame's step (input to the end of the GUI phase) and
// its composition timed apart, and beside each composition a memcpy of the frame's bytes in the
// same loop (the anchor). Reported per scene:
//   compose_p50/p95/max_ratio   composition over the median in-loop memcpy of the run
//   frame_max_ms, frames_over_16ms   step plus compose, from the first frame after the load on
//   step_p95_us                 the step alone
//   build_ms                    LoadSceneNow (the scene's builder and the objects' wake-up); the
//                               mean over the repetitions shows the first build of the process
//   storage_ms                  the frame and kept-draw storage made after the load
//   cache_mb_peak               the largest the compositor's kept draws grew
// The goals: p95 within 4x and max within 8x of the memcpy, no frame over 16.7 ms. Run it with
// --benchmark_repetitions=5 and read the medians (scripts/frame-goals.sh does).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/AppOptions.h"
#include "app/AutoplayDriver.h"
#include "app/DemoSceneCatalog.h"
#include "platform/core/FramePhase.h"
#include "platform/core/World.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/render/Compositor.h"
#include "platform/render/DrawCache.h"

namespace {

using namespace quillow;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point begin, Clock::time_point end) {
  return std::chrono::duration<double>(end - begin).count();
}

double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

struct FrameTimes {
  std::vector<double> compose, copy, step, frame;
  double buildSeconds = 0, storageSeconds = 0;
  std::size_t cachePeakBytes = 0;
};

// A data folder of this process's own: two runs at once must not clear each other's.
std::filesystem::path BenchFolder() {
  return std::filesystem::temp_directory_path() / ("quillow-autoplay-frames-bench-" + std::to_string(::getpid()));
}

FrameTimes PlayScene(const app::DemoScene& scene) {
  const std::filesystem::path folder = BenchFolder();
  std::filesystem::remove_all(folder);
  app::AppOptions options;
  options.screenWidth = 1920;
  options.screenHeight = 1080;
  WorldConfig config = app::MakeWorldConfig(options, folder.string());
  config.device.rawDataPath = (folder / "raw").string();
  config.settleBackgroundJobsEachFrame = true;
  HeadlessHost host(config);
  World& world = host.GetWorld();
  Compositor& compositor = world.Get<Compositor>();

  FrameTimes times;
  const std::size_t bytes = static_cast<std::size_t>(1920) * 1080 * 4;
  std::vector<unsigned char> from(bytes, 1), to(bytes, 0);
  Clock::time_point start, gui;
  double copySeconds = 0;
  // The hooks run after the engine's own of the same phase (they were added after them): the
  // input phase's marks the frame's start, the GUI phase's the end of the step, and the render
  // phase's (after the compositor's) the end of the composition, then the anchor is copied.
  world.AddFrameHook(FramePhase::Input, [&] { start = Clock::now(); });
  world.AddFrameHook(FramePhase::Gui, [&] { gui = Clock::now(); });
  world.AddFrameHook(FramePhase::Render, [&] {
    const auto composed = Clock::now();
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    const auto copied = Clock::now();
    times.step.push_back(Seconds(start, gui));
    times.compose.push_back(Seconds(gui, composed));
    copySeconds = Seconds(composed, copied);
    times.copy.push_back(copySeconds);
    times.cachePeakBytes = std::max(times.cachePeakBytes, compositor.KeptDraws().StorageBytes());
  });
  world.AddFrameHook(FramePhase::FrameEnd, [&] { times.frame.push_back(Seconds(start, Clock::now()) - copySeconds); });

  world.RegisterScene(scene.name, scene.build);
  // The load, then the storage an always-on compositor makes when a scene has loaded (done here
  // by hand so the two are timed apart).
  const auto a = Clock::now();
  world.LoadSceneNow(scene.name);
  const auto b = Clock::now();
  compositor.PrepareStorage();
  times.storageSeconds = Seconds(b, Clock::now());
  compositor.SetAlwaysOn(true);
  times.buildSeconds = Seconds(a, b);
  host.StepFrames(1);
  app::AutoplayDriver driver(host);
  scene.autoplay(driver);
  host.StepSeconds(1.5);
  return times;
}

void AutoplayFrames(benchmark::State& state, const app::DemoScene& scene) {
  FrameTimes times;
  for (auto _ : state) {
    times = PlayScene(scene);
    state.SetIterationTime(Quantile(times.compose, 0.95));
  }
  std::filesystem::remove_all(BenchFolder());
  const double copy = Quantile(times.copy, 0.5);
  const double frameMax = *std::max_element(times.frame.begin(), times.frame.end());
  state.counters["frames"] = static_cast<double>(times.compose.size());
  state.counters["memcpy_us"] = copy * 1e6;
  state.counters["compose_p50_ratio"] = Quantile(times.compose, 0.5) / copy;
  state.counters["compose_p95_ratio"] = Quantile(times.compose, 0.95) / copy;
  state.counters["compose_max_ratio"] = Quantile(times.compose, 1.0) / copy;
  // Which frame it was (0: the first after the load), and the slowest from the tenth frame on.
  state.counters["compose_max_at"] =
      static_cast<double>(std::max_element(times.compose.begin(), times.compose.end()) - times.compose.begin());
  if (times.compose.size() > 10)
    state.counters["compose_max_ratio_after_10"] =
        *std::max_element(times.compose.begin() + 10, times.compose.end()) / copy;
  state.counters["compose_p95_ms"] = Quantile(times.compose, 0.95) * 1e3;
  state.counters["frame_max_ms"] = frameMax * 1e3;
  state.counters["frames_over_16ms"] =
      static_cast<double>(std::count_if(times.frame.begin(), times.frame.end(), [](double s) { return s > 1.0 / 60; }));
  state.counters["step_p95_us"] = Quantile(times.step, 0.95) * 1e6;
  state.counters["build_ms"] = times.buildSeconds * 1e3;
  state.counters["storage_ms"] = times.storageSeconds * 1e3;
  state.counters["cache_mb_peak"] = static_cast<double>(times.cachePeakBytes) / (1024.0 * 1024.0);
}

const int registered = [] {
  for (const auto& scene : app::DemoSceneCatalog())
    benchmark::RegisterBenchmark(("BM_AutoplayFrames/" + scene.name).c_str(),
                                 [&scene](benchmark::State& state) { AutoplayFrames(state, scene); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->ReportAggregatesOnly(true);
  return 0;
}();

}  // namespace

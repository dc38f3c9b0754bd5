// Composing a 1920 x 1080 frame of each built-in scene (as it stands one second in, past its fades),
// against the floor of any compositor: a memcpy of the same number of bytes, timed in the same
// run, between the same frames. The memcpy_ratio counter is compose time over memcpy time; the
// goal is within 4x. The scenes are at rest, so their sprites are laid from the compositor's kept
// draws; the Afresh runs switch that off and paint every sprite in every frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/DemoSceneCatalog.h"
#include "bench/AllocationCounter.h"
#include "bench/CatalogSceneAtRest.h"
#include "platform/core/World.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/render/Compositor.h"

namespace {

using namespace quillow;
using Clock = std::chrono::steady_clock;

constexpr int WIDTH = bench::SCENE_WIDTH;
constexpr int HEIGHT = bench::SCENE_HEIGHT;

std::unique_ptr<HeadlessHost> SceneAtRest(const std::string& name) {
  return bench::CatalogSceneAtRest("quillow-compositor-bench", name);
}

double Seconds(Clock::time_point begin, Clock::time_point end) {
  return std::chrono::duration<double>(end - begin).count();
}

// Composing one frame after another of the scene as it plays on by itself (the world steps a
// frame, untimed, between compositions), so its animations and refreshes are in what is timed;
// the slowest frame composed is reported beside the mean.
void ComposeScenePlaying(benchmark::State& state, const std::string& name) {
  auto host = SceneAtRest(name);
  Compositor& compositor = host->GetWorld().Get<Compositor>();
  for (int warmUp = 0; warmUp < 3; ++warmUp) compositor.Compose();
  double slowest = 0;
  for (auto _ : state) {
    host->StepFrame();
    const auto a = Clock::now();
    compositor.Compose();
    benchmark::DoNotOptimize(compositor.Frame().Pixels().data());
    const double seconds = Seconds(a, Clock::now());
    slowest = std::max(slowest, seconds);
    state.SetIterationTime(seconds);
  }
  state.counters["slowest_ms"] = slowest * 1e3;
}

void ComposeScene(benchmark::State& state, const std::string& name, bool keepDraws) {
  auto host = SceneAtRest(name);
  Compositor& compositor = host->GetWorld().Get<Compositor>();
  compositor.SetKeepsDraws(keepDraws);
  // The frames that record the sprites kept and grow the compositor's lists are not measured.
  for (int warmUp = 0; warmUp < 3; ++warmUp) compositor.Compose();
  const std::size_t bytes = compositor.Frame().Pixels().size_bytes();
  std::vector<unsigned char> from(bytes, 1), to(bytes, 0);
  double composeSeconds = 0, copySeconds = 0;
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = bench::allocations.load(std::memory_order_relaxed);
    const auto a = Clock::now();
    compositor.Compose();
    benchmark::DoNotOptimize(compositor.Frame().Pixels().data());
    const auto b = Clock::now();
    allocations += bench::allocations.load(std::memory_order_relaxed) - before;
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    const auto c = Clock::now();
    composeSeconds += Seconds(a, b);
    copySeconds += Seconds(b, c);
    state.SetIterationTime(Seconds(a, b));
  }
  state.counters["memcpy_us"] = copySeconds / static_cast<double>(state.iterations()) * 1e6;
  state.counters["memcpy_ratio"] = copySeconds > 0 ? composeSeconds / copySeconds : 0;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// Every scene the program has, in the catalog's order (BM_ComposeScene/slide, /circle, ...): the
// frame as the compositor draws it, sprites that stay put laid from their kept samples; and
// (BM_ComposeSceneAfresh/...) every sprite painted afresh, as in a frame where everything moves.
const int registered = [] {
  for (const bool keep : {true, false})
    for (const auto& scene : app::DemoSceneCatalog()) {
      const std::string name = scene.name;
      benchmark::RegisterBenchmark(((keep ? "BM_ComposeScene/" : "BM_ComposeSceneAfresh/") + name).c_str(),
                                   [name, keep](benchmark::State& state) { ComposeScene(state, name, keep); })
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Repetitions(5)
          ->ReportAggregatesOnly(true);
    }
  for (const auto& scene : app::DemoSceneCatalog()) {
    const std::string name = scene.name;
    benchmark::RegisterBenchmark(("BM_ComposeScenePlaying/" + name).c_str(),
                                 [name](benchmark::State& state) { ComposeScenePlaying(state, name); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(240)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
  }
  return 0;
}();

// The anchor alone: one screen's bytes copied.
void BM_MemcpyFrame(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(WIDTH) * HEIGHT * 4;
  std::vector<unsigned char> from(bytes, 1), to(bytes, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

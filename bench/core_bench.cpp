// Cost of one frame of the engine core: idle behaviours and running routines; and the rounding
// every quantised colour channel goes through, per value.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MathUtil.h"
#include "platform/core/World.h"

namespace quillow {
namespace {

class Idle : public Behaviour {
 public:
  // Handing the pointer to DoNotOptimize gives the otherwise empty body an effect the optimiser
  // must keep.
  void Update() override { benchmark::DoNotOptimize(this); }
};

class Looper : public Behaviour {
 public:
  // Never finishes: each resume adds one tick and suspends until the next frame, so a started
  // routine stays alive for the whole run. It reaches ticks through its component, which must
  // therefore outlive it.
  Routine Loop() {
    for (;;) {
      ++ticks;
      co_await WaitForNextFrame{};
    }
  }
  long ticks = 0;
};

WorldConfig BenchConfig() {
  WorldConfig config;
  config.device.persistentDataPath = (std::filesystem::temp_directory_path() / "quillow-bench").string();
  return config;
}

void BM_FrameWithIdleBehaviours(benchmark::State& state) {
  World world(BenchConfig());
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.CreateObject("Idle").AddComponent<Idle>();
  // One step outside the timed loop keeps first-frame work out of the measurement.
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
  // The inverted rate is time divided by updates, in seconds: 100 iterations over 10000 behaviours
  // taking 10 ms give 10 ms / 1000000, or 1e-8.
  state.counters["ns_per_behaviour"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithRunningRoutines(benchmark::State& state) {
  World world(BenchConfig());
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& looper = world.CreateObject("Looper").AddComponent<Looper>();
    looper.StartCoroutine(looper.Loop());
  }
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
  state.counters["ns_per_routine"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithRunningRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Channel values as a painted pixel has them (0..255 times a fraction, halves among them).
void BM_RoundToEven(benchmark::State& state) {
  std::vector<float> values(4096);
  // The remainder runs from 0 to 1020, so values climb from 0 to 255 in quarter steps, which float
  // holds exactly; i = 2 gives 0.5 and i = 1021 starts again at 0.
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(i % 1021) * 0.25f;
  for (auto _ : state) {
    int sum = 0;
    // At most 4096 * 255 = 1044480, well within int.
    for (float v : values) sum += RoundToEvenInt(v);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(values.size()));
}
BENCHMARK(BM_RoundToEven)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace quillow

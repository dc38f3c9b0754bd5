// The signal line. BM_CrackleFixedStep: one fixed step of CrackleC at its default cadence (every
// fourth step refreshes the cells and the line), BM_CrackleRefreshStep: a step that refreshes
// every time; both count the heap allocations made inside the step (allocs_per_step, to be 0).
// BM_SignalFrame: one composed 1280 x 720 frame of the signal room (backdrop sprite and the
// shaded sheet over the whole screen), beside BM_SignalBackdropFrame (the same frame without the
// sheet) and BM_FrameMemcpy, a memcpy of such a frame.
// BM_SignalFrameInMotion/refresh and /rest: the signal room at 1920 x 1080, every frame a refresh
// of the cells and the line (the step that refreshes, then Compose) or none, beside an in-loop
// memcpy of the frame (the anchor); frame_p50/p95/max_ms are step plus compose, and the ratios
// compose over the run's median memcpy. The goals: a refresh frame under 4 ms, compose p95
// within 4x and max within 8x of the memcpy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/DemoRoom.h"
#include "game/puzzles/buffer/signal/CrackleC.h"
#include "game/rooms/SignalDemoScene.h"
#include "platform/core/World.h"
#include "platform/render/Compositor.h"
#include "platform/render/QuadRenderer.h"

namespace {

using namespace quillow;
using quillow::bench::allocations;

std::unique_ptr<World> MakeRoom() {
  return bench::MakeDemoRoom(
      "quillow-signal-bench", [](World& w) { SignalDemoScene::Register(w); }, SignalDemoScene::SCENE_NAME);
}

void StepBench(benchmark::State& state, float rate) {
  auto world = MakeRoom();
  CrackleC* crackle = world->FindObjectOfType<CrackleC>();
  crackle->rate = rate;
  long long made = 0;
  for (auto _ : state) {
    const long long before = allocations.load(std::memory_order_relaxed);
    crackle->FixedUpdate();
    made += allocations.load(std::memory_order_relaxed) - before;
    benchmark::DoNotOptimize(crackle->LinePos());
  }
  state.counters["allocs_per_step"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}

void BM_CrackleFixedStep(benchmark::State& state) { StepBench(state, 1.0f / 15.0f); }
BENCHMARK(BM_CrackleFixedStep);

void BM_CrackleRefreshStep(benchmark::State& state) { StepBench(state, 0.0f); }
BENCHMARK(BM_CrackleRefreshStep);

void BM_SignalFrame(benchmark::State& state) {
  auto world = MakeRoom();
  Compositor& compositor = world->Get<Compositor>();
  for (auto _ : state) {
    compositor.Compose();
    benchmark::DoNotOptimize(compositor.Frame().Pixels().data());
  }
}
BENCHMARK(BM_SignalFrame)->Unit(benchmark::kMillisecond);

// The same frame without the sheet: the backdrop sprite alone, what the shaded sheet adds to.
void BM_SignalBackdropFrame(benchmark::State& state) {
  auto world = MakeRoom();
  world->FindObjectOfType<QuadRenderer>()->SetEnabled(false);
  Compositor& compositor = world->Get<Compositor>();
  for (auto _ : state) {
    compositor.Compose();
    benchmark::DoNotOptimize(compositor.Frame().Pixels().data());
  }
}
BENCHMARK(BM_SignalBackdropFrame)->Unit(benchmark::kMillisecond);

void BM_FrameMemcpy(benchmark::State& state) {
  std::vector<Color32> from(1280 * 720, Color32{1, 2, 3, 255}), to(1280 * 720);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(Color32));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMillisecond);

double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

void FrameInMotion(benchmark::State& state, bool refresh) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillow-signal-bench-motion";
  WorldConfig config;
  config.device.persistentDataPath = folder.string();
  config.device.rawDataPath = (folder / "raw").string();
  config.device.screenWidth = 1920;
  config.device.screenHeight = 1080;
  World world(config);
  SignalDemoScene::Register(world);
  world.LoadSceneNow(SignalDemoScene::SCENE_NAME);
  Compositor& compositor = world.Get<Compositor>();
  compositor.PrepareStorage();
  // Settled: the backdrop kept, as in play.
  for (int i = 0; i < 8; ++i) {
    world.Step(1.0f / 60.0f);
    compositor.Compose();
  }
  CrackleC* crackle = world.FindObjectOfType<CrackleC>();
  crackle->rate = 0;  // every step refreshes
  const std::size_t bytes = static_cast<std::size_t>(1920) * 1080 * 4;
  std::vector<unsigned char> from(bytes, 1), to(bytes, 0);
  std::vector<double> frames, composes, copies;
  using Clock = std::chrono::steady_clock;
  const auto seconds = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
  };
  for (auto _ : state) {
    const auto start = Clock::now();
    if (refresh) crackle->FixedUpdate();
    const auto stepped = Clock::now();
    compositor.Compose();
    const auto composed = Clock::now();
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    const auto copied = Clock::now();
    frames.push_back(seconds(start, composed));
    composes.push_back(seconds(stepped, composed));
    copies.push_back(seconds(composed, copied));
    state.SetIterationTime(seconds(start, composed));
  }
  const double copy = Quantile(copies, 0.5);
  state.counters["memcpy_us"] = copy * 1e6;
  state.counters["frame_p50_ms"] = Quantile(frames, 0.5) * 1e3;
  state.counters["frame_p95_ms"] = Quantile(frames, 0.95) * 1e3;
  state.counters["frame_max_ms"] = Quantile(frames, 1.0) * 1e3;
  state.counters["compose_p50_ratio"] = Quantile(composes, 0.5) / copy;
  state.counters["compose_p95_ratio"] = Quantile(composes, 0.95) / copy;
  state.counters["compose_max_ratio"] = Quantile(composes, 1.0) / copy;
}

void BM_SignalFrameInMotion_refresh(benchmark::State& state) { FrameInMotion(state, true); }
BENCHMARK(BM_SignalFrameInMotion_refresh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_SignalFrameInMotion_rest(benchmark::State& state) { FrameInMotion(state, false); }
BENCHMARK(BM_SignalFrameInMotion_rest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

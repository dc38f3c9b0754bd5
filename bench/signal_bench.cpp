// The signal line. BM_CrackleFixedStep: one fixed step of CrackleC at its default cadence (every
// fourth step refreshes the cells and the line), BM_CrackleRefreshStep: a step that refreshes
// every time; both count the heap allocations made inside the step (allocs_per_step, to be 0).
// BM_SignalFrame: one composed 1280 x 720 frame of the signal room (backdrop sprite and the
// shaded sheet over the whole screen), beside BM_SignalBackdropFrame (the same frame without the
// sheet) and BM_FrameMemcpy, a memcpy of such a frame.
#include <benchmark/benchmark.h>

#include <atomic>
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

}  // namespace

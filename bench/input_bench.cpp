// Cost of the input manager: taking over a frame's input, and the named queries game code makes.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/World.h"
#include "platform/input/InputManager.h"

namespace quillow {
namespace {

// Times two things: World::Step with a key, a stick axis and a touch set, and five lookups by
// name. Each benchmark builds its own World from this config, feeds its InputManager through the
// setters, then starts its timed loop.
WorldConfig BenchConfig() {
  WorldConfig config;
  config.device.persistentDataPath = (std::filesystem::temp_directory_path() / "quillow-bench").string();
  return config;
}

void BM_FrameWithInputTakeOver(benchmark::State& state) {
  World world(BenchConfig());
  auto& input = world.Get<InputManager>();
  input.SetKey("left shift", true);
  input.SetJoystickAxis(1, 0, 0.5f);
  input.SetTouches({Touch{0, {10, 10}, {0, 0}, TouchPhase::Began}});
  for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(BM_FrameWithInputTakeOver);

void BM_NamedQueries(benchmark::State& state) {
  World world(BenchConfig());
  auto& input = world.Get<InputManager>();
  input.SetJoystickButton(1, 0, true);
  input.SetJoystickAxis(1, 2, 0.4f);
  // The step comes after the setters so the pad state is taken over before it is queried; the loop
  // itself never steps, so its queries all read the same frame.
  world.Step(1.0f / 60);
  for (auto _ : state) {
    benchmark::DoNotOptimize(input.GetButtonDown("PadSelect"));
    benchmark::DoNotOptimize(input.GetButton("PadInspectXBox"));
    benchmark::DoNotOptimize(input.GetAxis("LookStickHorizontal"));
    benchmark::DoNotOptimize(input.GetAxis("Horizontal"));
    benchmark::DoNotOptimize(input.GetKeyDown("joystick 2 button 14"));
  }
  // Five queries per iteration: 200 iterations count as 1000 items.
  state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_NamedQueries);

}  // namespace
}  // namespace quillow

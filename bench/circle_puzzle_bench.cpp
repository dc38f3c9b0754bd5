// One frame of the circle-puzzle room (three wheels, four targets, two junctions, the buttons and
// their canvas): at rest, and with every wheel turning its piece between a spawn target and a
// crossing, so trigger contacts, tweens and the targets' work happen in the measured frames.
// Reports microseconds per frame; the room should stay under 20 us.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>

#include "game/puzzles/mechanical/circle/CirclePuzzleButton.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleController.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleWheel.h"
#include "game/rooms/CirclePuzzleDemoScene.h"
#include "platform/core/World.h"

namespace quillow {
namespace {

constexpr float FRAME_SECONDS = 1.0f / 60.0f;

WorldConfig BenchConfig() {
  WorldConfig config;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillow_circle_bench";
  config.device.persistentDataPath = folder.string();
  config.device.rawDataPath = (folder / "raw").string();
  return config;
}

struct Room {
  World world{BenchConfig()};
  CirclePuzzleDemoScene::Handles handles;

  Room() {
    world.RegisterScene(CirclePuzzleDemoScene::SCENE_NAME,
                        [this](World& w) { handles = CirclePuzzleDemoScene::Build(w); });
    world.LoadSceneNow(CirclePuzzleDemoScene::SCENE_NAME);
    // Past the introduction, with a piece on every wheel's spawn target.
    for (int i = 0; i < static_cast<int>(CirclePuzzleDemoScene::INTRODUCTION_SECONDS / FRAME_SECONDS) + 1; ++i)
      world.Step(FRAME_SECONDS);
    for (int n = 1; n <= 3; ++n) {
      handles.controller->ClickedButton(handles.numberButtons[static_cast<std::size_t>(n - 1)].Get());
      for (int i = 0; i < 3; ++i) world.Step(FRAME_SECONDS);
    }
  }
};

void ReportMicroseconds(benchmark::State& state, std::chrono::steady_clock::time_point begin) {
  const auto elapsed = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
  state.counters["us_per_frame"] = elapsed / static_cast<double>(state.iterations());
}

void BM_CircleRoomFrameAtRest(benchmark::State& state) {
  Room room;
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) room.world.Step(FRAME_SECONDS);
  ReportMicroseconds(state, begin);
}
BENCHMARK(BM_CircleRoomFrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_CircleRoomFrameWhileTurning(benchmark::State& state) {
  Room room;
  // Each wheel swings its piece to the next crossing and back, one step at a time.
  std::array<float, CirclePuzzleDemoScene::WHEEL_COUNT> next{};
  next.fill(CirclePuzzleDemoScene::STEP_DEGREES);
  auto keepTurning = [&] {
    for (std::size_t k = 0; k < next.size(); ++k) {
      CirclePuzzleWheel* wheel = room.handles.wheels[k].Get();
      if (wheel->isRotating) continue;
      wheel->Rotate(next[k]);
      next[k] = -next[k];
    }
  };
  long frames = 0, turning = 0;
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    keepTurning();
    room.world.Step(FRAME_SECONDS);
    ++frames;
    turning += room.handles.wheels[0]->isRotating ? 1 : 0;
  }
  ReportMicroseconds(state, begin);
  state.counters["turning_share"] = frames ? static_cast<double>(turning) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_CircleRoomFrameWhileTurning)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillow

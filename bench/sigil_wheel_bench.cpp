// One frame of the sigil wheel room with six pieces: at rest with the pointer over the wheel,
// and while animating (the wheel stepping, a piece dragged, dropped and gliding back with the
// all-solved checks running), driven by mouse input as a player would. Microseconds per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "game/puzzles/mechanical/sigil_wheel/SigilWheelSolution.h"
#include "game/puzzles/mechanical/sigil_wheel/WheelPuzzleControl.h"
#include "game/rooms/SigilWheelDemoScene.h"
#include "platform/core/World.h"
#include "platform/input/InputManager.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenManager.h"

namespace {

using namespace quillow;

constexpr float FRAME_SECONDS = 1.0f / 60.0f;
// A wheel step and a glide take 30 frames each; the cycle leaves a few frames between them.
constexpr int CYCLE_FRAMES = 36;

std::unique_ptr<World> MakeRoom() {
  static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillow-sigil-wheel-bench";
  WorldConfig config;
  config.device.persistentDataPath = folder.string();
  config.device.rawDataPath = (folder / "raw").string();
  auto world = std::make_unique<World>(config);
  SigilWheelDemoScene::Register(*world, {.pieceCount = 6});
  world->LoadSceneNow(SigilWheelDemoScene::SCENE_NAME);
  for (int i = 0; i < 3; ++i) world->Step(FRAME_SECONDS);
  return world;
}

Vector2 ScreenOf(World& world, const Vector3& point) {
  const Vector3 s = Camera::Main(world)->WorldToScreenPoint(point);
  return {s.x, s.y};
}

void Report(benchmark::State& state, std::chrono::steady_clock::time_point begin) {
  const auto elapsed = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
  state.counters["us_per_frame"] = elapsed / static_cast<double>(state.iterations());
}

void BM_SigilWheelFrameAtRest(benchmark::State& state) {
  auto world = MakeRoom();
  // Over the wheel, so the hover test and the quarter cursor do their work.
  world->Get<InputManager>().SetMousePosition(SigilWheelSolution::WheelPoint(*world, true));
  world->Step(FRAME_SECONDS);
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) world->Step(FRAME_SECONDS);
  Report(state, begin);
}
BENCHMARK(BM_SigilWheelFrameAtRest);

void BM_SigilWheelFrameAnimating(benchmark::State& state) {
  auto world = MakeRoom();
  InputManager& input = world->Get<InputManager>();
  const Vector2 wheelLeft = SigilWheelSolution::WheelPoint(*world, false);
  const Vector2 wheelRight = SigilWheelSolution::WheelPoint(*world, true);
  const Vector2 piece = SigilWheelSolution::PiecePoint(*world, SigilWheelDemoScene::PieceName(3));
  const Vector2 away = ScreenOf(*world, {0.4f, 0, -3.5f});
  int frame = 0;
  int cycle = 0;
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    switch (frame) {
      case 0:
        input.SetMousePosition(cycle % 2 == 0 ? wheelRight : wheelLeft);
        input.SetMouseButton(0, true);
        break;
      case 1:
        input.SetMouseButton(0, false);
        break;
      case 2:
        input.SetMousePosition(piece);
        input.SetMouseButton(0, true);
        break;
      case 3:
      case 4:
      case 5:
        input.SetMousePosition(piece + (away - piece) * (static_cast<float>(frame - 2) / 3.0f));
        break;
      case 6:
        input.SetMouseButton(0, false);
        break;
      default:
        break;
    }
    world->Step(FRAME_SECONDS);
    if (++frame == CYCLE_FRAMES) {
      frame = 0;
      ++cycle;
    }
  }
  Report(state, begin);
  state.counters["wheel_steps"] = static_cast<double>(world->Log().Count("moveEnded"));
  state.counters["glides"] = static_cast<double>(world->Log().Count("FinishedMove"));
}
BENCHMARK(BM_SigilWheelFrameAnimating);

}  // namespace

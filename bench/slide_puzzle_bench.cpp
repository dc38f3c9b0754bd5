// One frame of the 4 × 3 slide board scene, at rest and while pieces slide back and forth
// under real mouse clicks. Goal: under 20 µs per frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "game/puzzles/mechanical/slide/SlidePuzzleButton.h"
#include "game/puzzles/mechanical/slide/SlidePuzzleController.h"
#include "game/rooms/SlidePuzzleDemoScene.h"
#include "platform/core/World.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/input/InputManager.h"

namespace {

using namespace quillow;

class SlideScene {
 public:
  SlideScene() {
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillow-slide-bench";
    WorldConfig config;
    config.device.persistentDataPath = folder.string();
    config.device.rawDataPath = (folder / "raw").string();
    host_ = std::make_unique<HeadlessHost>(config);
    World& world = host_->GetWorld();
    SlidePuzzleDemoScene::Register(world);
    world.LoadSceneNow(SlidePuzzleDemoScene::SCENE_NAME);
    board_ = SlidePuzzleDemoScene::FindController(world);
    host_->StepFrames(2);
  }

  World& GetWorld() { return host_->GetWorld(); }
  HeadlessHost& Host() { return *host_; }
  SlidePuzzleController& Board() { return *board_; }

  // Presses on whichever of the two right-hand cells of the bottom row holds a piece, once the
  // last slide has landed, so that one piece shuttles between them for as long as the run lasts.
  // True in the frame of a press.
  bool ClickWhenResting() {
    InputManager& input = GetWorld().Get<InputManager>();
    const auto& row = board_->PiecesGrid[2].horizontalGridObj;
    const int column = row[3].gameObj ? 3 : 2;
    GameObject* piece = row[static_cast<std::size_t>(column)].gameObj.Get();
    const bool resting = piece && !piece->GetComponent<SlidePuzzleButton>()->isMoving;
    if (resting && !pressed_) {
      input.SetMousePosition(SlidePuzzleDemoScene::CellScreenPoint(GetWorld(), *board_, 2, column));
      input.SetMouseButton(0, true);
      pressed_ = true;
      return true;
    }
    if (pressed_) {
      input.SetMouseButton(0, false);
      pressed_ = false;
    }
    return false;
  }

 private:
  std::unique_ptr<HeadlessHost> host_;
  SlidePuzzleController* board_ = nullptr;
  bool pressed_ = false;
};

void BM_SlideBoardFrameAtRest(benchmark::State& state) {
  SlideScene scene;
  for (auto _ : state) scene.Host().StepFrame();
}
BENCHMARK(BM_SlideBoardFrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_SlideBoardFrameWhileSliding(benchmark::State& state) {
  SlideScene scene;
  if (scene.Board().puzzleSolved) state.SkipWithError("the board is solved before the run");
  std::int64_t slides = 0;
  for (auto _ : state) {
    slides += scene.ClickWhenResting();
    scene.Host().StepFrame();
    if (scene.Board().puzzleSolved) {
      state.SkipWithError("shuttling solved the board");
      break;
    }
  }
  // Slides started per frame: about one in thirty when each lands before the next.
  state.counters["slides_per_frame"] =
      benchmark::Counter(static_cast<double>(slides) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SlideBoardFrameWhileSliding)->Unit(benchmark::kMicrosecond);

}  // namespace

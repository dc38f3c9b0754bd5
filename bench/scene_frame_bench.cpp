// The frames a player feels in each built-in scene, one frame per measurement: the frame at rest
// (pointer resting over the puzzle), the frame that carries a mouse press and the frame that
// carries its release, all driven through the input manager exactly as the hosts drive it.
// Between measured frames the scene settles untimed, so every press lands on a resting puzzle.
// Each benchmark also reports the heap allocations made inside the measured frame (this program
// replaces operator new to count them). Goals: under 20 us for the press and release frames,
// no allocation at rest.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "app/AppOptions.h"
#include "app/DemoSceneCatalog.h"
#include "bench/AllocationCounter.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleDemoScene.h"
#include "game/puzzles/mechanical/sigil_wheel/SigilWheelSolution.h"
#include "game/puzzles/mechanical/slide/SlidePuzzleButton.h"
#include "game/puzzles/mechanical/slide/SlidePuzzleController.h"
#include "game/puzzles/mechanical/slide/SlidePuzzleDemoScene.h"
#include "platform/core/World.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/input/InputManager.h"

namespace {

using namespace quillow;
using quillow::bench::allocations;

enum class Measured { Rest, Press, Release };

// A built-in scene under a headless host, with what it takes to press somewhere useful and to
// wait until the press has played out.
class SceneRun {
 public:
  explicit SceneRun(const std::string& name) {
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillow-scene-frame-bench";
    app::AppOptions options;
    WorldConfig config = app::MakeWorldConfig(options, folder.string());
    config.device.rawDataPath = (folder / "raw").string();
    host_ = std::make_unique<HeadlessHost>(config);
    World& world = host_->GetWorld();
    for (const auto& scene : app::DemoSceneCatalog())
      if (scene.name == name) world.RegisterScene(scene.name, scene.build);
    world.LoadSceneNow(name);
    if (name == "slide") SetUpSlide();
    if (name == "circle") SetUpCircle();
    if (name == "sigil") SetUpSigil();
    host_->StepFrames(2);
  }

  World& GetWorld() { return host_->GetWorld(); }
  InputManager& Input() { return GetWorld().Get<InputManager>(); }

  // One cycle: settle with the pointer over the next press point, then the press frame, then
  // the release frame. Only the frame asked for is timed; the rest run untimed.
  double Cycle(Measured measured, long& frameAllocations) {
    const Vector2 point = nextPoint_();
    Input().SetMousePosition(point);
    host_->StepFrames(2);
    double seconds = 0;
    if (measured == Measured::Rest) seconds = TimedFrame(frameAllocations);
    Input().SetMouseButton(0, true);
    if (measured == Measured::Press) seconds = TimedFrame(frameAllocations);
    else host_->StepFrame();
    Input().SetMouseButton(0, false);
    if (measured == Measured::Release) seconds = TimedFrame(frameAllocations);
    else host_->StepFrame();
    settle_();
    return seconds;
  }

  std::function<bool()> broken = [] { return false; };

 private:
  [[gnu::noinline]] double TimedFrame(long& frameAllocations) {
    const long before = allocations.load(std::memory_order_relaxed);
    const auto begin = std::chrono::steady_clock::now();
    host_->StepFrame();
    const auto end = std::chrono::steady_clock::now();
    frameAllocations += allocations.load(std::memory_order_relaxed) - before;
    return std::chrono::duration<double>(end - begin).count();
  }

  // One piece shuttles between the two right-hand cells of the bottom row.
  void SetUpSlide() {
    SlidePuzzleController* board = SlidePuzzleDemoScene::FindController(GetWorld());
    nextPoint_ = [this, board] {
      const auto& row = board->PiecesGrid[2].horizontalGridObj;
      const int column = row[3].gameObj ? 3 : 2;
      return SlidePuzzleDemoScene::CellScreenPoint(GetWorld(), *board, 2, column);
    };
    settle_ = [this, board] {
      host_->StepUntil(
          [board] {
            for (const auto& row : board->PiecesGrid)
              for (const auto& cell : row.horizontalGridObj)
                if (GameObject* piece = cell.gameObj.Get())
                  if (piece->GetComponent<SlidePuzzleButton>()->isMoving) return false;
            return true;
          },
          120);
      host_->StepFrames(2);
    };
    broken = [board] { return board->puzzleSolved; };
  }

  // Wheel 1 turns one way and back with its two number buttons.
  void SetUpCircle() {
    host_->StepSeconds(CirclePuzzleDemoScene::INTRODUCTION_SECONDS);
    nextPoint_ = [this] {
      const char* button = (presses_++ % 2 == 0) ? "Number 1" : "Number 4";
      return CirclePuzzleDemoScene::ButtonScreenPoint(GetWorld(), button).value_or(Vector2{0, 0});
    };
    settle_ = [this] { host_->StepSeconds(CirclePuzzleDemoScene::PRESS_INTERVAL_SECONDS); };
  }

  // The wheel steps one way and back.
  void SetUpSigil() {
    nextPoint_ = [this] { return SigilWheelSolution::WheelPoint(GetWorld(), presses_++ % 2 == 0); };
    settle_ = [this] { host_->StepSeconds(SigilWheelSolution::CLICKINTERVAL); };
  }

  std::unique_ptr<HeadlessHost> host_;
  std::function<Vector2()> nextPoint_ = [] { return Vector2{0, 0}; };
  std::function<void()> settle_ = [] {};
  long presses_ = 0;
};

void SceneFrame(benchmark::State& state, const std::string& scene, Measured measured) {
  SceneRun run(scene);
  long frameAllocations = 0;
  // One cycle before the run, so first-time work (caches, the first press) is not measured.
  run.Cycle(measured, frameAllocations);
  frameAllocations = 0;
  for (auto _ : state) {
    state.SetIterationTime(run.Cycle(measured, frameAllocations));
    if (run.broken()) {
      state.SkipWithError("the puzzle was solved during the run");
      break;
    }
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(frameAllocations), benchmark::Counter::kAvgIterations);
}

void Register() {
  for (const char* scene : {"slide", "circle", "sigil"}) {
    for (auto [name, measured] : {std::pair{"Rest", Measured::Rest}, std::pair{"Press", Measured::Press},
                                  std::pair{"Release", Measured::Release}}) {
      const Measured m = measured;
      const std::string s = scene;
      benchmark::RegisterBenchmark((std::string("BM_SceneFrame/") + scene + "/" + name).c_str(),
                                   [s, m](benchmark::State& state) { SceneFrame(state, s, m); })
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond)
          ->Iterations(200)
          ->Repetitions(5)
          ->ReportAggregatesOnly(true);
    }
  }
}

const int registered = (Register(), 0);

}  // namespace

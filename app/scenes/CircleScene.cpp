// The circle puzzle: three crossing wheels carry coloured pieces into four targets and through two
// junctions. Autoplay waits for the introduction, then presses the known solution's buttons.
#include "app/scenes/DemoScenes.h"
#include "game/achievements/ActionTriggerAchievement.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleController.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleTargetPos.h"
#include "game/rooms/CirclePuzzleDemoScene.h"
#include "game/rooms/MusicDuck.h"
#include "game/shell/RoomMusic.h"
#include "platform/framework/Framework.h"

namespace quillow::app {

namespace {

void Build(World& world) {
  AddSceneCommon(world);
  RoomMusic::AddTo(world, "Greenhouse1");
  auto parts = CirclePuzzleDemoScene::Build(world);
  if (Sound* fanfare = parts.completionSound.Get()) MusicDuck::AddTo(world, *fanfare);
  if (ActionList* done = parts.completion.Get()) {
    done->Add<ActionSaveOrLoad>(ActionSaveOrLoad::Mode::Autosave);
    done->Add<ActionTriggerAchievement>("17_Rainbow_brites");
  }
}

// Counts afresh on each call, so it can serve as a polling condition. A world with fewer than four
// targets can never pass.
bool AllTargetsSolved(World& world) {
  const auto targets = world.FindObjectsOfType<CirclePuzzleTargetPos>();
  int solved = 0;
  for (auto* t : targets) solved += t->solved ? 1 : 0;
  return solved >= 4;
}

}  // namespace

bool AutoplayCircle(AutoplayDriver& driver) {
  World& world = driver.GetWorld();
  driver.StepSeconds(CirclePuzzleDemoScene::INTRODUCTION_SECONDS);
  const auto& solution = CirclePuzzleDemoScene::Solution();
  for (std::size_t i = 0; i < solution.size(); ++i) {
    const auto point = CirclePuzzleDemoScene::ButtonScreenPoint(world, solution[i]);
    if (!point) return false;
    // The junction holds its piece and shows its arrows: the moment a player hands it over.
    if (solution[i].starts_with("Junction")) driver.Snapshot("junction");
    driver.Click(*point);
    driver.StepSeconds(CirclePuzzleDemoScene::PRESS_INTERVAL_SECONDS);
    if (i == solution.size() / 2) driver.Snapshot("turning");
  }
  auto* controller = world.FindObjectOfType<CirclePuzzleController>();
  const bool solved = driver.StepUntil([&] { return AllTargetsSolved(world); }, 120);
  driver.Snapshot("solved");
  return solved && controller != nullptr;
}

DemoScene MakeCircleScene() {
  return {"circle", "concentric wheels: carry the coloured pieces into their targets", Build, AutoplayCircle};
}

}  // namespace quillow::app

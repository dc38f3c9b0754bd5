// The slide puzzle, first part and then the second part on the same board. Autoplay searches the
// shuffled board for the clicks that put the four pictures on their targets, and clicks them.
#include <memory>

#include "app/scenes/DemoScenes.h"
#include "game/achievements/ActionTriggerAchievement.h"
#include "game/puzzles/mechanical/slide/SlidePuzzleController.h"
#include "game/puzzles/mechanical/slide/SlidePuzzleSolver.h"
#include "game/rooms/SlidePuzzleDemoScene.h"
#include "game/shell/RoomMusic.h"
#include "platform/framework/Framework.h"

namespace quillow::app {

namespace {

// After the first part is solved, arms the second part and builds its board.
class ActionBeginSecondPart : public Action {
 public:
  explicit ActionBeginSecondPart(Ref<SlidePuzzleController> board) : board_(std::move(board)) {
    title = "Begin the second part";
  }
  float Run() override {
    SlidePuzzleController* board = board_.Get();
    if (board && !board->secondPart) {
      board->InitSecondPart();
      board->Initialize();
    }
    return 0;
  }

 private:
  Ref<SlidePuzzleController> board_;
};

void Build(World& world) {
  AddSceneCommon(world);
  RoomMusic::AddTo(world, "Study");
  SlidePuzzleController& board = SlidePuzzleDemoScene::Build(world, SlidePuzzleDemoScene::Options{});
  if (ActionList* solved = board.puzzleSolvedAction.Get()) {
    solved->Add<ActionSaveOrLoad>(ActionSaveOrLoad::Mode::Autosave);
    solved->Add<ActionTriggerAchievement>("00_Find_the_Light_Sprites");
    // The solved sequence fades the board out right after running this list: build the second
    // part once that fade has had its time.
    solved->Add<ActionWait>(1.0f);
    solved->Add<ActionBeginSecondPart>(Ref<SlidePuzzleController>(board));
  }
}

}  // namespace

// Clicks the solver's moves, waiting for each slide to land before the next.
bool PlaySlidePart(AutoplayDriver& driver, SlidePuzzleController& board, const char* label) {
  auto moves = SlidePuzzleSolver::Solve(board);
  if (!moves) return false;
  for (const auto& move : *moves) {
    driver.Click(SlidePuzzleDemoScene::CellScreenPoint(driver.GetWorld(), board, move.row, move.column));
    driver.StepFrames(20);
  }
  if (!driver.StepUntil([&] { return board.puzzleSolved; }, 120)) return false;
  driver.StepFrames(12);  // the last slide lands; the fade-out begins half a second after solving
  driver.Snapshot(label);
  return true;
}

namespace {

bool Autoplay(AutoplayDriver& driver) {
  SlidePuzzleController* board = SlidePuzzleDemoScene::FindController(driver.GetWorld());
  if (!board || !PlaySlidePart(driver, *board, "solved-first-part")) return false;
  if (!driver.StepUntil([&] { return board->secondPart && board->initializedSecond && !board->puzzleSolved; }, 600))
    return false;
  driver.StepSeconds(0.5);  // the new board fades in
  return PlaySlidePart(driver, *board, "solved-second-part");
}

}  // namespace

DemoScene MakeSlideScene() {
  return {"slide", "sliding tiles: four numbered pictures onto their targets, then again reversed", Build, Autoplay};
}

}  // namespace quillow::app

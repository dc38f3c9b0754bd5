// The sigil wheel with all six sigils. Autoplay follows the room's solution script: clicks on the
// wheel's halves to bring each sigil's socket under the gate, then a drag of that sigil onto it.
#include "app/scenes/DemoScenes.h"
#include "game/achievements/ActionTriggerAchievement.h"
#include "game/puzzles/mechanical/sigil_wheel/SigilWheelSolution.h"
#include "game/puzzles/mechanical/sigil_wheel/WheelPuzzleControl.h"
#include "game/puzzles/mechanical/sigil_wheel/WheelPuzzlePiece.h"
#include "game/rooms/SigilWheelDemoScene.h"
#include "game/shell/RoomMusic.h"
#include "platform/framework/Framework.h"

namespace quillow::app {

namespace {

// Both the room and its solution script are made from these options. If the two were given
// different ones, the script's turns and drags would be worked out for a wheel other than the one
// on screen.
const SigilWheelDemoOptions OPTIONS{.pieceCount = 6, .startIndex = 0};

void Build(World& world) {
  AddSceneCommon(world);
  RoomMusic::AddTo(world, "Observatory");
  SigilWheelDemoScene::Build(world, OPTIONS);
  // The save and the achievement go on the puzzle's own solved list, so they run when the wheel
  // reports itself solved. Without a wheel or a list the room is still built, just without them.
  if (auto* wheel = world.FindObjectOfType<WheelPuzzleControl>())
    if (ActionList* solved = wheel->puzzleSolvedAction.Get()) {
      solved->Add<ActionSaveOrLoad>(ActionSaveOrLoad::Mode::Autosave);
      solved->Add<ActionTriggerAchievement>("18_Dark_story");
    }
}

// A missing piece counts as unsolved. An empty piece list would pass, so autoplay also asks the
// log for the solved line.
bool AllLocked(World& world) {
  const auto* wheel = world.FindObjectOfType<WheelPuzzleControl>();
  if (!wheel) return false;
  for (const auto& piece : wheel->WheelPieces)
    if (!piece || !piece->solved) return false;
  return true;
}

}  // namespace

bool AutoplaySigilWheel(AutoplayDriver& driver) {
  World& world = driver.GetWorld();
  bool turned = false;
  bool placed = false;
  for (const SigilWheelMove& move : SigilWheelSolution::Moves(OPTIONS)) {
    if (move.kind == SigilWheelMove::Kind::TurnWheel) {
      for (int i = 0; i < move.clicks; ++i) {
        driver.Click(SigilWheelSolution::WheelPoint(world, move.clockwise));
        // Only the first click is pictured, 12 frames in; the full click interval is still waited
        // afterwards, so the next click never comes early.
        if (!turned) {
          driver.StepFrames(12);
          driver.Snapshot("turning");
          turned = true;
        }
        driver.StepSeconds(SigilWheelSolution::CLICKINTERVAL);
      }
      continue;
    }
    // Both points are looked up anew for each drag, after the turns before it.
    driver.Drag(SigilWheelSolution::PiecePoint(world, move.piece), SigilWheelSolution::GatePoint(world),
                SigilWheelSolution::DRAGFRAMES);
    if (!placed) {
      driver.Snapshot("first-sigil");
      placed = true;
    }
  }
  driver.StepSeconds(SigilWheelSolution::SETTLESECONDS);
  return AllLocked(world) && world.Log().Contains("SigilWheel Solved");
}

DemoScene MakeSigilWheelScene() {
  return {"sigil", "sigil wheel: turn the wheel and drop six sigils into their sockets under the gate", Build,
          AutoplaySigilWheel};
}

}  // namespace quillow::app

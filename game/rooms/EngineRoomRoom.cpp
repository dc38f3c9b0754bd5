#include "game/rooms/EngineRoomRoom.h"

#include "game/achievements/ActionTriggerAchievement.h"
#include "game/puzzles/mechanical/sigil_wheel/WheelPuzzleControl.h"
#include "game/puzzles/mechanical/sigil_wheel/WheelPuzzlePiece.h"
#include "game/rooms/ActionSetProgress.h"
#include "game/rooms/GameRoomNames.h"
#include "game/rooms/RoomDoor.h"
#include "game/rooms/RoomHero.h"
#include "game/rooms/RoomPictures.h"
#include "game/rooms/RoomProgress.h"
#include "game/rooms/RoomShell.h"
#include "game/rooms/SigilWheelDemoScene.h"
#include "game/shell/ActionChangeObjectState.h"
#include "game/shell/ActionSaveWhenSafe.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow::rooms {

void EngineRoomRoom::Build(World& world) {
  RoomShell::AddTo(world, RoomShellOptions{true, false});
  SigilWheelDemoOptions sigils;
  sigils.pieceCount = PIECES;
  SigilWheelDemoScene::Build(world, sigils);
  // Seen from above (the camera over the origin): screen right is +x, screen up is +z; the hero
  // walks the floor at y 0.5, left of the table, to the hatch right of it.
  // Upright, the tray lies under the wheel; the hero and the hatch stand on a strip of floor
  // under the tray.
  const Rect area = RoomPictures::PlayArea(world);
  const Rect upright = RoomPictures::UprightPlayArea(world);
  const float m = RoomPictures::DOOR_MARGIN;
  const float bottom = area.y + 0.9f;
  const float strip = 1.2f, uprightFloor = upright.y - strip / 2;
  RoomPictures::IncludeInView(world, {area.x - m, area.y, area.width + 2 * m, area.height},
                              {upright.x, upright.y - strip, upright.width, upright.height + strip});
  RoomHero::Add(world, {area.x - m / 2, 0.5f, bottom}, true, {upright.x + 0.6f, 0.5f, uprightFloor});
  GameObject& hatch = RoomDoor::Build(world, [&] {
    DoorSettings d;
    d.name = DOOR;
    d.label = "Hatch down to the buffer";
    d.destination = BUFFER_STREAM;
    d.centre = {area.XMax() + m / 2, 0.3f, bottom};
    d.size = {0.9f, 0.9f};
    d.flat = true;
    d.step = {area.XMax() - 0.2f, 0.5f, bottom};
    d.movesUpright = true;
    d.uprightCentre = {upright.XMax() - 0.6f, 0.3f, uprightFloor};
    d.uprightStep = {upright.XMax() - 1.3f, 0.5f, uprightFloor};
    d.open = false;
    d.colour = {70, 80, 96, 255};
    return d;
  }());
  GameObject& plaque = RoomPictures::SolvedPlaque(world, "engine.solved");

  if (auto* wheel = world.FindObjectOfType<WheelPuzzleControl>(true))
    if (ActionList* solved = wheel->puzzleSolvedAction.Get()) {
      solved->Add<ActionSetProgress>(SIGIL_SOLVED);
      solved->Add<ActionSaveWhenSafe>();
      solved->Add<ActionTriggerAchievement>(SIGIL_ACHIEVEMENT);
      solved->Add<ActionChangeObjectState>(Ref<GameObject>(hatch), true);
    }
  auto& progress = world.CreateObject("EngineRoomProgress").AddComponent<RoomProgress>();
  progress.variableID = SIGIL_SOLVED;
  Ref<GameObject> hatchRef(&hatch), plaqueRef(&plaque);
  progress.showSolved = [hatchRef, plaqueRef](World& w) {
    // Every sigil sits in its socket, and the wheel no longer turns.
    if (auto* wheel = w.FindObjectOfType<WheelPuzzleControl>()) {
      for (const auto& piece : wheel->WheelPieces)
        if (piece) piece->ShowLocked();
      wheel->MakeNonInteractable();
    }
    if (GameObject* h = hatchRef.Get()) h->SetActive(true);
    if (GameObject* p = plaqueRef.Get()) p->SetActive(true);
  };
}

}  // namespace quillow::rooms

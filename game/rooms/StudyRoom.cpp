/*
 * Assembles the room in one pass and wires the puzzle's result into it. The shell and the board
 * come first, because the camera is then looked up by name and its position turns the play area
 * into world coordinates for the hero and the door. The solved state reaches the door by two ways:
 * actions added to the board's solved list when the puzzle is solved in play, and a progress
 * component on the same variable when the room is entered again. The door has to be built before
 * both, since both refer to it.
 */
#include "game/rooms/StudyRoom.h"

#include "game/achievements/ActionTriggerAchievement.h"
#include "game/puzzles/mechanical/slide/SlidePuzzleController.h"
#include "game/rooms/ActionSetProgress.h"
#include "game/rooms/GameRoomNames.h"
#include "game/rooms/RoomDoor.h"
#include "game/rooms/RoomHero.h"
#include "game/rooms/RoomPictures.h"
#include "game/rooms/RoomProgress.h"
#include "game/rooms/RoomShell.h"
#include "game/rooms/SlidePuzzleDemoScene.h"
#include "game/shell/ActionChangeObjectState.h"
#include "game/shell/ActionSaveWhenSafe.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/render/Camera.h"

namespace quillow::rooms {

void StudyRoom::Build(World& world) {
  RoomShell::AddTo(world, RoomShellOptions{true, false});
  SlidePuzzleController& board = SlidePuzzleDemoScene::Build(world, SlidePuzzleDemoScene::Options{});
  // Without this object or its camera the layout is worked out from (0, 0, -10).
  GameObject* eyeObject = world.FindIncludingInactive("Main Camera");
  Camera* camera = eyeObject ? eyeObject->GetComponent<Camera>() : nullptr;
  const Vector3 eye = camera ? camera->GetTransform().Position() : Vector3{0, 0, -10};
  // The hero stands left of the board, the door right of it, both kept on every screen; upright,
  // where the screen's width is the board's, both stand on a strip of floor under the board.
  const Rect area = RoomPictures::PlayArea(world);
  const float m = RoomPictures::DOOR_MARGIN;
  // The play area is measured from the camera, so the eye is added: with the eye at x 1 and an
  // area from -8 to 8, left is -7 and right is 9.
  const float left = eye.x + area.x, right = eye.x + area.XMax(), floorY = eye.y + area.y + 0.55f;
  const float strip = 2.1f, uprightFloorY = floorY - strip;
  // The wide view grows by m on each side, where the hero and the door stand centred at m / 2. The
  // upright view keeps its width and reaches 2.1 lower, as far as the upright floor was lowered.
  RoomPictures::IncludeInView(world, {area.x - m, area.y, area.width + 2 * m, area.height},
                              {area.x, area.y - strip, area.width, area.height + strip});
  RoomHero::Add(world, {left - m / 2, floorY, 0}, false, {left + 0.5f, uprightFloorY, 0});
  GameObject& door = RoomDoor::Build(world, [&] {
    DoorSettings d;
    d.name = DOOR;
    d.label = "Door to the greenhouse";
    d.destination = GREENHOUSE1;
    d.centre = {right + m / 2, floorY + 0.45f, 0.1f};
    d.size = {0.8f, 1.9f};
    d.step = {right, floorY, 0};
    d.movesUpright = true;
    d.uprightCentre = {right - 0.6f, uprightFloorY + 0.45f, 0.1f};
    d.uprightStep = {right - 1.3f, uprightFloorY, 0};
    d.open = false;
    d.colour = {132, 86, 52, 255};
    return d;
  }());

  // These run after the actions the board's list already holds. The progress is set before the
  // save is asked for, so that the save can carry it.
  if (ActionList* solved = board.puzzleSolvedAction.Get()) {
    solved->Add<ActionSetProgress>(SLIDE_SOLVED);
    solved->Add<ActionSaveWhenSafe>();
    solved->Add<ActionTriggerAchievement>(SLIDE_ACHIEVEMENT);
    solved->Add<ActionChangeObjectState>(Ref<GameObject>(door), true);
  }
  // Entered again: the pictures are off the board, as the solved puzzle left them.
  auto& progress = world.CreateObject("StudyProgress").AddComponent<RoomProgress>();
  progress.variableID = SLIDE_SOLVED;
  Ref<SlidePuzzleController> boardRef(&board);
  Ref<GameObject> doorRef(&door);
  progress.showSolved = [boardRef, doorRef](World&) {
    if (SlidePuzzleController* b = boardRef.Get()) b->ShowSolved();
    if (GameObject* d = doorRef.Get()) d->SetActive(true);
  };
}

}  // namespace quillow::rooms

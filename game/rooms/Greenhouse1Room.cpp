#include "game/rooms/Greenhouse1Room.h"

#include "game/achievements/ActionTriggerAchievement.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleController.h"
#include "game/rooms/ActionSetProgress.h"
#include "game/rooms/CirclePuzzleDemoScene.h"
#include "game/rooms/GameRoomNames.h"
#include "game/rooms/MusicDuck.h"
#include "game/rooms/RoomDoor.h"
#include "game/rooms/RoomHero.h"
#include "game/rooms/RoomPictures.h"
#include "game/rooms/RoomProgress.h"
#include "game/rooms/RoomShell.h"
#include "game/shell/ActionChangeObjectState.h"
#include "game/shell/ActionSaveWhenSafe.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/render/Camera.h"

namespace quillow::rooms {

void Greenhouse1Room::Build(World& world) {
  RoomShell::AddTo(world, RoomShellOptions{true, false});
  const CirclePuzzleDemoScene::Handles parts = CirclePuzzleDemoScene::Build(world);
  if (Sound* fanfare = parts.completionSound.Get()) MusicDuck::AddTo(world, *fanfare);
  Camera* camera = parts.camera.Get();
  const Vector3 eye = camera ? camera->GetTransform().Position() : Vector3{0, 0, -10};
  // On a lying screen two narrow doors stand just beside the wheels' lower corners, the hero in
  // front of the one back to the study; on an upright screen, whose sides have no room, they
  // stand on a strip of floor under the wheels. Either way the wheels' buttons keep their size.
  // (Upright, the wheels' buttons stand in a row under them: the strip goes under that row. On a
  // lying screen where they gather beside the wheels, the doors stay where they are, under them.)
  const Rect area = RoomPictures::PlayArea(world);
  const Rect upright = RoomPictures::UprightPlayArea(world);
  const float side = 0.35f, strip = 1.2f;
  const float left = eye.x + area.x - side, right = eye.x + area.XMax() + side, floorY = eye.y + area.y + 0.5f;
  const float uprightLeft = eye.x + upright.x + 0.4f, uprightRight = eye.x + upright.XMax() - 0.4f;
  const float uprightFloor = eye.y + upright.y - strip / 2;
  RoomPictures::IncludeInView(world, {area.x - 2 * side, area.y, area.width + 4 * side, area.height},
                              {upright.x, upright.y - strip, upright.width, upright.height + strip});
  RoomHero::Add(world, {left, floorY - 0.2f, 0}, false, {uprightLeft + 0.7f, uprightFloor - 0.1f, 0});
  RoomDoor::Build(world, [&] {
    DoorSettings d;
    d.name = BACK_DOOR;
    d.label = "Door to the study";
    d.destination = STUDY;
    d.centre = {left, floorY + 0.1f, 0.1f};
    d.size = {0.45f, 0.9f};
    d.step = {left, floorY - 0.2f, 0};
    d.movesUpright = true;
    d.uprightCentre = {uprightLeft, uprightFloor + 0.1f, 0.1f};
    d.uprightStep = {uprightLeft + 0.4f, uprightFloor - 0.1f, 0};
    d.colour = {132, 86, 52, 255};
    return d;
  }());
  GameObject& door = RoomDoor::Build(world, [&] {
    DoorSettings d;
    d.name = DOOR;
    d.label = "Door to the engine room";
    d.destination = ENGINE_ROOM;
    d.centre = {right, floorY + 0.1f, 0.1f};
    d.size = {0.45f, 0.9f};
    d.step = {right, floorY - 0.2f, 0};
    d.movesUpright = true;
    d.uprightCentre = {uprightRight, uprightFloor + 0.1f, 0.1f};
    d.uprightStep = {uprightRight - 0.4f, uprightFloor - 0.1f, 0};
    d.open = false;
    d.colour = {90, 96, 104, 255};
    return d;
  }());

  if (ActionList* done = parts.completion.Get()) {
    done->Add<ActionSetProgress>(CIRCLE_SOLVED);
    done->Add<ActionSaveWhenSafe>();
    done->Add<ActionTriggerAchievement>(CIRCLE_ACHIEVEMENT);
    done->Add<ActionChangeObjectState>(Ref<GameObject>(door), true);
  }
  auto& progress = world.CreateObject("Greenhouse1Progress").AddComponent<RoomProgress>();
  progress.variableID = CIRCLE_SOLVED;
  Ref<GameObject> doorRef(&door);
  Ref<CirclePuzzleController> controller = parts.controller;
  progress.showSolved = [controller, doorRef](World&) {
    if (CirclePuzzleController* c = controller.Get()) c->ShowSolved();
    if (GameObject* d = doorRef.Get()) d->SetActive(true);
  };
}

}  // namespace quillow::rooms

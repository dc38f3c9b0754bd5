#include "game/rooms/Greenhouse1Room.h"

#include "game/achievements/ActionTriggerAchievement.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleController.h"
#include "game/rooms/ActionSetProgress.h"
#include "game/rooms/CirclePuzzleDemoScene.h"
#include "game/rooms/GameRoomNames.h"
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
  Camera* camera = parts.camera.Get();
  const Vector3 eye = camera ? camera->GetTransform().Position() : Vector3{0, 0, -10};
  // The door back and the hero left of the wheels, the door on right of them, all kept on every
  // screen.
  const Rect area = RoomPictures::PlayArea(world);
  const float m = RoomPictures::DOOR_MARGIN;
  const float left = eye.x + area.x, right = eye.x + area.XMax(), floorY = eye.y + area.y + 0.55f;
  RoomPictures::IncludeInView(world, {area.x - 2 * m, area.y, area.width + 3 * m, area.height});
  RoomHero::Add(world, {left - m / 2, floorY, 0}, false);
  RoomDoor::Build(world, [&] {
    DoorSettings d;
    d.name = BACK_DOOR;
    d.label = "Door to the study";
    d.destination = STUDY;
    d.centre = {left - 1.5f * m, floorY + 0.45f, 0.1f};
    d.size = {0.7f, 1.7f};
    d.step = {left - m, floorY, 0};
    d.colour = {132, 86, 52, 255};
    return d;
  }());
  GameObject& door = RoomDoor::Build(world, [&] {
    DoorSettings d;
    d.name = DOOR;
    d.label = "Door to the engine room";
    d.destination = ENGINE_ROOM;
    d.centre = {right + m / 2, floorY + 0.45f, 0.1f};
    d.size = {0.7f, 1.7f};
    d.step = {right, floorY, 0};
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

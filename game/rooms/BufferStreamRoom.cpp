/*
 * Assembles the chase room from the demo scenes and ties its exit to the end of the chase. The
 * level and the menus are built first, because later steps look their objects up by name and skip
 * what they do not find. Winning in play runs the actions appended to the end's list, while a
 * chase already solved goes through the RoomProgress callback; both routes leave the exit active
 * and the SignalSync menu on.
 */
#include "game/rooms/BufferStreamRoom.h"

#include <memory>

#include "game/achievements/ActionTriggerAchievement.h"
#include "game/puzzles/buffer/BufferSounds.h"
#include "game/rooms/ActionSetProgress.h"
#include "game/rooms/ChaseDemoScene.h"
#include "game/rooms/FogDemoScene.h"
#include "game/rooms/GameRoomNames.h"
#include "game/rooms/MenusDemoScene.h"
#include "game/rooms/MusicDuck.h"
#include "game/rooms/RoomDoor.h"
#include "game/rooms/RoomPictures.h"
#include "game/rooms/RoomProgress.h"
#include "game/rooms/RoomShell.h"
#include "game/rooms/SignalDemoScene.h"
#include "game/shell/ActionChangeObjectState.h"
#include "game/shell/ActionSaveWhenSafe.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow::rooms {

void BufferStreamRoom::Build(World& world) {
  RoomShell::AddTo(world, RoomShellOptions{true, true});
  ChaseDemoScene::Build(world);
  MenusDemoScene::AddPuzzleMenus(world);
  BufferSounds::AddToChase(world);
  MusicDuck::AddTo(world, "Fanfare Sound");
  BufferSounds::AddToPuzzleMenus(world);
  // The greenhouse's instruction texts have no place down here.
  if (Menu* instructions = world.Get<Framework>().Menus().Find("Greenhouse2instructions")) instructions->TurnOff(false);

  if (GameObject* eye = world.Find("Main Camera")) {
    const Rect area = RoomPictures::PlayArea(world);
    // The sheet measures three half extents plus 0.5 each way: a play area 16 wide gives a half of
    // 8 and a sheet of 24.5.
    const Vector2 half{area.width / 2, area.height / 2};
    // Wider than the view: the camera's fit to the screen may show more than the room was laid out for.
    CrackleC& sheet =
        SignalDemoScene::AddSheet(world, &eye->GetTransform(), {0, 0, 1}, {3 * half.x + 0.5f, 3 * half.y + 0.5f});
    BufferSounds::AddToSignalSheet(world, sheet);
  }
  const Rect gate = ChaseDemoScene::GateArea();
  const Vector3 end = ChaseDemoScene::EndPosition();
  // With the gate starting at x 1.5 and the end at 6.8, the fog is placed at 4.65 and given 8.3 as
  // its extent.
  if (GameObject* daroraraz = world.Find("Daroraraz"))
    FogDemoScene::AddFog(world, {(gate.x + end.x) / 2 + 0.5f, 0.5f, 0}, end.x - gate.x + 3, *daroraraz, 2);

  GameObject& exit = RoomDoor::Build(world, [&] {
    DoorSettings d;
    d.name = DOOR;
    d.label = "Out of the buffer";
    d.destination = OBSERVATORY;
    d.centre = {end.x, 0.6f, end.z + 1.5f};
    d.size = {1.4f, 0.7f};
    d.flat = true;
    d.step = {end.x, 0, end.z + 0.7f};
    d.open = false;
    d.colour = {110, 220, 190, 255};
    return d;
  }());
  if (GameObject* reached = world.Find("ReachedEndActions"))
    if (auto* list = reached->GetComponent<ActionList>()) {
      // The variable is set before the save is requested, so that the saved game already counts
      // the chase as won.
      list->Add<ActionSetProgress>(CHASE_SOLVED);
      list->Add<ActionSaveWhenSafe>();
      list->Add<ActionTriggerAchievement>(CHASE_ACHIEVEMENT);
      list->Add<ActionMenuState>("SignalSync", true);
      list->Add<ActionChangeObjectState>(Ref<GameObject>(exit), true);
    }
  auto& progress = world.CreateObject("BufferStreamProgress").AddComponent<RoomProgress>();
  progress.variableID = CHASE_SOLVED;
  // The callback runs later, so it holds a Ref and tests it, not a plain reference to the door.
  Ref<GameObject> exitRef(&exit);
  progress.showSolved = [exitRef](World& w) {
    // The gate was not unlocked on this visit, so its cover is taken away directly.
    if (GameObject* cover = w.Find("GateCover")) cover->SetActive(false);
    if (Menu* sync = w.Get<Framework>().Menus().Find("SignalSync")) sync->TurnOn(false);
    if (GameObject* e = exitRef.Get()) e->SetActive(true);
  };
}

}  // namespace quillow::rooms

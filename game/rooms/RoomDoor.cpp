/*
 * Builds a door's picture, hotspot and action list, then keeps the hotspot in line with the
 * picture. Place runs at the start and late in every frame, picks the lying or upright spot from
 * the screen's shape, and projects the picture's extent through the main camera.
 */
#include "game/rooms/RoomDoor.h"

#include <algorithm>
#include <memory>

#include "game/rooms/RoomPictures.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/ScreenInfo.h"
#include "platform/framework/Framework.h"
#include "platform/render/Camera.h"

namespace quillow::rooms {

// Projects two opposite corners and sorts them, so width and height are not negative whichever way
// the corners land. Without a main camera the area is empty.
Rect RoomDoor::ScreenArea() const {
  Camera* camera = Camera::Main(GetWorld());
  if (!camera) return {};
  const Vector3 at = GetTransform().Position();
  const Vector3 a = camera->WorldToScreenPoint(at - half);
  const Vector3 b = camera->WorldToScreenPoint(at + half);
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return Rect{x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

void RoomDoor::Place() {
  // Follows the screen's shape as the camera's fit does, also when a device is turned.
  const ScreenInfo& screen = GetWorld().Screen();
  const bool upright = screen.Height() > screen.Width();
  const Vector3& where = upright ? uprightCentre : centre;
  // The move comes before ScreenArea is read below, because that works from the current position.
  if (!VectorsEqual(GetTransform().Position(), where)) GetTransform().SetPosition(where);
  if (Hotspot* h = hotspot.Get()) {
    h->walkToPoint = upright ? uprightStep : step;
    h->screenArea = ScreenArea();
  }
}

GameObject& RoomDoor::Build(World& world, const DoorSettings& s) {
  // Forty pixels to the unit, but at least 8: a width of 1 gives 40, one of 0.1 gives 8 instead of
  // 4.
  const int w = std::max(8, static_cast<int>(s.size.x * 40));
  const int h = std::max(8, static_cast<int>(s.size.y * 40));
  GameObject& door = RoomPictures::Sprite(world, s.name.c_str(), RoomPictures::Panel(w, h, s.colour, 5), s.size.x,
                                          s.centre, s.flat, 40);
  auto& hotspot = door.AddComponent<Hotspot>();
  hotspot.label = s.label;
  hotspot.hasWalkToPoint = true;
  hotspot.walkToPoint = s.step;
  if (s.use) {
    hotspot.useActionList = s.use;
  } else {
    auto through = std::make_shared<ActionListAsset>("Through " + s.name);
    through->actionListType = ActionListType::PauseGameplay;
    through->Add<ActionChangeScene>(s.destination);
    hotspot.useActionList = through;
  }
  auto& placer = door.AddComponent<RoomDoor>();
  const Vector3 half = s.flat ? Vector3{s.size.x / 2, 0, s.size.y / 2} : Vector3{s.size.x / 2, s.size.y / 2, 0};
  placer.half = half;
  placer.centre = s.centre;
  placer.step = s.step;
  // A door that does not move gets the same place twice, so Place needs no special case.
  placer.uprightCentre = s.movesUpright ? s.uprightCentre : s.centre;
  placer.uprightStep = s.movesUpright ? s.uprightStep : s.step;
  placer.hotspot = &hotspot;
  if (!s.open) door.SetActive(false);
  return door;
}

}  // namespace quillow::rooms

#include "game/rooms/RoomDoor.h"

#include <algorithm>
#include <memory>

#include "game/rooms/RoomPictures.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/render/Camera.h"

namespace quillow::rooms {

Rect RoomDoor::ScreenArea() const {
  Camera* camera = Camera::Main(GetWorld());
  if (!camera) return {};
  const Vector3 a = camera->WorldToScreenPoint(cornerA);
  const Vector3 b = camera->WorldToScreenPoint(cornerB);
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return Rect{x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

void RoomDoor::Place() {
  if (Hotspot* h = hotspot.Get()) h->screenArea = ScreenArea();
}

GameObject& RoomDoor::Build(World& world, const DoorSettings& s) {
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
  placer.cornerA = s.centre - half;
  placer.cornerB = s.centre + half;
  placer.hotspot = &hotspot;
  if (!s.open) door.SetActive(false);
  return door;
}

}  // namespace quillow::rooms

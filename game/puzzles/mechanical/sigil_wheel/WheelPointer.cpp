/*
 * Connects screen positions with the world through the main camera, and reads or replaces the
 * framework's pointer icon. Camera and framework are looked up anew on each call and nothing is
 * kept here, so a missing one shows up as an empty result or a call without effect.
 */
#include "game/puzzles/mechanical/sigil_wheel/WheelPointer.h"

#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace quillow {

GameObject* WheelPointer::FirstHit(World& world, Vector2 screenPoint) {
  Camera* camera = Camera::Main(world);
  if (!camera) return nullptr;
  const auto hit = world.Get<Physics>().Raycast(camera->ScreenPointToRay(screenPoint));
  // Null covers no camera, no hit and a hit without a collider alike.
  return hit && hit->collider ? &hit->collider->GetGameObject() : nullptr;
}

std::optional<Vector3> WheelPointer::WorldPoint(World& world, Vector2 screenPoint) {
  Camera* camera = Camera::Main(world);
  if (!camera) return std::nullopt;
  return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
}

std::optional<Vector3> WheelPointer::ScreenPoint(World& world, const Vector3& worldPoint) {
  Camera* camera = Camera::Main(world);
  if (!camera) return std::nullopt;
  return camera->WorldToScreenPoint(worldPoint);
}

void WheelPointer::SetPointerIcon(World& world, std::shared_ptr<Texture> texture, float size) {
  // Also called from destroy callbacks while a run ends: never bring the framework up for it.
  Framework* framework = world.TryGet<Framework>();
  if (!framework) return;
  framework->Cursor().pointerIcon.texture = std::move(texture);
  framework->Cursor().pointerIcon.size = size;
}

void WheelPointer::SetPointerIconFrom(World& world, int cursorIconId, float size) {
  // Uses Get where SetPointerIcon uses TryGet, so keep this call out of destroy callbacks. An id
  // without an icon leaves the current pointer unchanged.
  CursorIcon* icon = world.Get<Framework>().Cursor().GetCursorIcon(cursorIconId);
  if (!icon) return;
  SetPointerIcon(world, icon->texture, size);
}

std::shared_ptr<Texture> WheelPointer::PointerTexture(World& world) {
  Framework* framework = world.TryGet<Framework>();
  return framework ? framework->Cursor().pointerIcon.texture : nullptr;
}

}  // namespace quillow

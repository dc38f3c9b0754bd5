#pragma once
// What the wheel and its pieces ask of the pointer: which object a screen point lies on (the
// first collider the main camera's ray meets), where a screen point is in the world and back, and
// the framework's pointer cursor. Without a main camera every question has no answer.
#include <memory>
#include <optional>

#include "platform/core/MathUtil.h"

namespace quillow {

class GameObject;
class Texture;
class World;

class WheelPointer {
 public:
  WheelPointer() = delete;

  // The object of the first collider hit by the main camera's ray through the screen point.
  static GameObject* FirstHit(World& world, Vector2 screenPoint);
  // The world point under a screen point, at depth 0 (the camera's own plane).
  static std::optional<Vector3> WorldPoint(World& world, Vector2 screenPoint);
  // Where a world point shows on the screen, in pixels from the bottom left.
  static std::optional<Vector3> ScreenPoint(World& world, const Vector3& worldPoint);

  // The framework's pointer cursor: its texture and its size.
  static void SetPointerIcon(World& world, std::shared_ptr<Texture> texture, float size);
  // The pointer takes the texture of a cursor icon by ID. A scene without that icon keeps the
  // pointer as it is rather than leaving the player without a cursor.
  static void SetPointerIconFrom(World& world, int cursorIconId, float size);
  // The pointer's texture now (null when the run has no framework yet).
  static std::shared_ptr<Texture> PointerTexture(World& world);
};

}  // namespace quillow

#pragma once
// One user-interface element found under a screen point.
#include "platform/core/MathUtil.h"

namespace quillow {

class GameObject;
class Graphic;
class GraphicRaycaster;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  GraphicRaycaster* module = nullptr;
  // The canvas order it was hit with, and its drawing order inside the canvas (higher is on top).
  int sortingOrder = 0;
  int depth = 0;
  Vector2 screenPosition{0, 0};
  bool IsValid() const { return gameObject != nullptr; }
};

}  // namespace quillow

#pragma once
// What user-interface event handlers are told. Plain records filled by the event system.
#include "platform/core/MathUtil.h"
#include "platform/ui/MoveDirection.h"
#include "platform/ui/RaycastResult.h"

namespace quillow {

class EventSystem;
class GameObject;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct BaseEventData {
  EventSystem* eventSystem = nullptr;
  // A handler sets this to say it dealt with the event.
  bool used = false;
  void Use() { used = true; }
};

struct PointerEventData : BaseEventData {
  // A mouse pointer is -1 (left button), -2 (right), -3 (middle); a touch is its finger id.
  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  // Screen pixels, origin at the bottom left.
  Vector2 position{0, 0};
  Vector2 pressPosition{0, 0};
  // The topmost element under the pointer when the event was made.
  RaycastResult pointerCurrentRaycast;
  // The object that took the press (a handler up the hierarchy of the element pressed on).
  GameObject* pointerPress = nullptr;
  GameObject* rawPointerPress = nullptr;
  int clickCount = 0;
};

struct AxisEventData : BaseEventData {
  MoveDirection moveDir = MoveDirection::None;
  Vector2 moveVector{0, 0};
};

}  // namespace quillow

#pragma once
// An arrow of an empty junction: pressing it only runs its action list (a sound, a hint).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace quillow {

class ActionList;

class CircleInactiveCenterArrowInteraction : public Component {
 public:
  Ref<ActionList> ArrowPressedInactive;

  void Pressed();
};

}  // namespace quillow

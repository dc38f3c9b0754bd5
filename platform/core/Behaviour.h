#pragma once
#include "platform/core/Component.h"

namespace quillow {

// A component that the engine calls every frame (update, late update, fixed step, GUI).
class Behaviour : public Component {
 public:
  Behaviour() { MarkAsBehaviour(); }
};

}  // namespace quillow

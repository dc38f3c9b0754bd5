#pragma once
#include "platform/core/Behaviour.h"

namespace quillow {

// Scene component for shake gestures on phones. No platform of this build reports one.
class ShakeDetector : public Behaviour {
 public:
  static bool ShakeDetected() { return false; }
};

}  // namespace quillow

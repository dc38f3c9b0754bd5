#pragma once
// Removes its object after TimeBeforeCleanup seconds of game time from its creation (spawned
// effects carry one).
#include "platform/core/Behaviour.h"

namespace quillow {

class Cleanup : public Behaviour {
 public:
  float TimeBeforeCleanup = 1;

  void Awake() override;
};

}  // namespace quillow

#pragma once
// An action of the chase demo level's shield collection lists: tells the level's end which
// spawn-point shield was collected.
#include "platform/core/Ref.h"
#include "platform/framework/Action.h"

namespace quillow {

class ChaseGoal;

class ActionMarkShieldCollected : public Action {
 public:
  ActionMarkShieldCollected(Ref<ChaseGoal> goal, int shieldID);

  Ref<ChaseGoal> goal;
  int shieldID;

  float Run() override;
};

}  // namespace quillow

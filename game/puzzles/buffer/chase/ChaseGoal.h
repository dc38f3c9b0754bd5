#pragma once
// The end of the chase demo level: when Daroraraz walks into its trigger having collected every
// spawn-point shield at least once, the level is solved and its action list runs. The shield
// collection lists tell it what was collected (ActionMarkShieldCollected).
#include <set>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace quillow {

class ActionList;

class ChaseGoal : public Behaviour {
 public:
  // Scene settings.
  int requiredShields = 0;
  Ref<ActionList> reachedEndList;

  // State.
  std::set<int> collected;
  bool solved = false;

  void MarkCollected(int id) { collected.insert(id); }
  bool AllCollected() const;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace quillow

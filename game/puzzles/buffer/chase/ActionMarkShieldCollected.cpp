/*
 * Passes one shield's ID to the level's goal when its action list runs; if the goal is gone, Run
 * does nothing and still returns 0.
 */
#include "game/puzzles/buffer/chase/ActionMarkShieldCollected.h"

#include "game/puzzles/buffer/chase/ChaseGoal.h"

namespace quillow {

ActionMarkShieldCollected::ActionMarkShieldCollected(Ref<ChaseGoal> target, int id)
    : goal(std::move(target)), shieldID(id) {
  category = ActionCategory::Custom;
  title = "Mark shield collected";
  description = "Tells the level's end that a spawn-point shield was collected.";
}

float ActionMarkShieldCollected::Run() {
  if (ChaseGoal* g = goal.Get()) g->MarkCollected(shieldID);
  return 0;
}

}  // namespace quillow

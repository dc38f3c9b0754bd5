/*
 * Solves the level once, on the first contact by an object named Daroraraz that finds ids 0 to
 * requiredShields - 1 all in the collected set.
 */
#include "game/puzzles/buffer/chase/ChaseGoal.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/ActionList.h"
#include "platform/framework/Framework.h"
#include "platform/physics/Collider.h"

namespace quillow {

bool ChaseGoal::AllCollected() const {
  for (int id = 0; id < requiredShields; ++id)
    if (!collected.count(id)) return false;
  return true;
}

void ChaseGoal::OnTriggerEnter(Collider& other) {
  if (solved || other.GetGameObject().Name() != "Daroraraz") return;
  if (!AllCollected()) {
    GetWorld().Log().Info("Chase: the end stays shut until every shield was collected");
    return;
  }
  // Set before the list runs, so later contacts return early and cannot start it again.
  solved = true;
  if (ActionList* list = reachedEndList.Get()) GetWorld().Get<Framework>().ActionLists().Run(*list);
}

}  // namespace quillow

/*
 * Looks the object up through its Ref on each run, instead of keeping a raw pointer that could
 * dangle, and applies the stored flag to it.
 */
#include "game/shell/ActionChangeObjectState.h"

#include "platform/core/GameObject.h"

namespace quillow {

ActionChangeObjectState::ActionChangeObjectState(Ref<GameObject> object, bool active)
    : gameObject(std::move(object)), Active(active) {
  category = ActionCategory::Custom;
  title = "Change object state";
  description = "Sets a scene object active or inactive";
}

float ActionChangeObjectState::Run() {
  if (GameObject* object = gameObject.Get()) object->SetActive(Active);
  return 0;
}

}  // namespace quillow

#pragma once
// "Change object state": sets a scene object active or inactive. With no object set, or one that
// has been destroyed since the list was made, nothing happens.
#include "platform/core/Ref.h"
#include "platform/framework/Action.h"

namespace quillow {

class GameObject;

class ActionChangeObjectState : public Action {
 public:
  explicit ActionChangeObjectState(Ref<GameObject> object = {}, bool active = true);

  Ref<GameObject> gameObject;
  bool Active;

  float Run() override;
};

}  // namespace quillow

/*
 * Holds the target weakly for the check whether it still lives, and its bare address for
 * comparison only.
 */
#include "platform/tween/TweenTarget.h"

#include "platform/core/GameObject.h"

namespace quillow {

TweenTarget::TweenTarget(GameObject& object) : object_(object.SharedFromThis()), id_(&object) {}

TweenTarget::TweenTarget(Component& component) : component_(component.SharedFromThis()), id_(&component) {}

bool TweenTarget::Alive() const {
  if (!id_) return true;
  // A component also counts as gone when only its object has been destroyed.
  if (const auto component = component_.lock())
    return !component->IsDestroyed() && !component->GetGameObject().IsDestroyed();
  if (const auto object = object_.lock()) return !object->IsDestroyed();
  return false;
}

}  // namespace quillow

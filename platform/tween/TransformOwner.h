#pragma once
// Whatever has a transform: the transform itself, its object, or any component on the object.
// Transform tweens take one of these, so game code passes what it holds.
#include "platform/core/GameObject.h"

namespace quillow {

class TransformOwner {
 public:
  TransformOwner(Transform& transform) : object_(&transform.GetGameObject()) {}  // NOLINT: implicit on purpose
  TransformOwner(GameObject& object) : object_(&object) {}                       // NOLINT
  TransformOwner(Component& component) : object_(&component.GetGameObject()) {}  // NOLINT

  GameObject& Object() const { return *object_; }
  Transform& GetTransform() const { return object_->GetTransform(); }

 private:
  GameObject* object_;
};

}  // namespace quillow

#pragma once
// Tells objects when the pointer comes over their collider and leaves it, and when the primary
// button goes down and up on them. Once per frame, before update, a ray from the main camera
// through the mouse position finds the collider under the pointer. Made by the physics scene, so
// it runs whenever colliders exist.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace quillow {

class World;

class PointerOverColliders {
 public:
  explicit PointerOverColliders(World& world);
  GameObject* Hovered() const { return hovered_.Get(); }

 private:
  void Update();
  static void Notify(GameObject& object, void (Component::*callback)());

  World& world_;
  Ref<GameObject> hovered_;
  Ref<GameObject> pressed_;
};

}  // namespace quillow

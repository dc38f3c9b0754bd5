#pragma once
// What a tween writes to, held weakly: once the object or component is destroyed the tween sees
// it gone and ends without writing again. A tween with no target (a sequence, a free value) is
// always alive.
#include <memory>

namespace quillow {

class Component;
class GameObject;

class TweenTarget {
 public:
  TweenTarget() = default;
  explicit TweenTarget(GameObject& object);
  explicit TweenTarget(Component& component);

  // False once the target has been destroyed, or its destruction asked for.
  bool Alive() const;
  // The target's identity, for killing every tween of one target; null without a target.
  const void* Id() const { return id_; }

 private:
  std::weak_ptr<GameObject> object_;
  std::weak_ptr<Component> component_;
  const void* id_ = nullptr;
};

}  // namespace quillow

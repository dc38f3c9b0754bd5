#pragma once
// A world's list of its components of one type, for lookups made every frame or on every press
// that would otherwise walk the whole scene (world.Get<RegisteredComponents<T>>()).
//
// The type's own Awake and OnDestroy call Changed(); the list is then taken afresh from the scene,
// in FindObjectsOfType's order, at the next lookup, and kept for as long as nothing changes.
// Objects keep their order in the scene, so the kept list stays in that order.
//
// Visit calls visit(T*) in that order for the listed components whose object is active in the
// hierarchy, until visit returns false. Every component that is active and enabled is visited,
// exactly where FindObjectsOfType<T>() would list it; others may be missed (one that has not
// woken yet) or visited while FindObjectsOfType would skip them (one being removed this moment),
// so a lookup through here must only count components that are active and enabled. visit must
// not look up the same list again.
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace quillow {

template <class T>
class RegisteredComponents {
 public:
  static void Changed(World& world) { world.Get<RegisteredComponents<T>>().stale_ = true; }

  template <class F>
  static void Visit(World& world, F&& visit) {
    RegisteredComponents& self = world.Get<RegisteredComponents<T>>();
    if (self.stale_) {
      self.stale_ = false;
      self.listed_.clear();
      world.VisitObjectsOfType<T>(
          [&self](T* component) {
            self.listed_.emplace_back(component);
            return true;
          },
          /*includeInactive=*/true);
    }
    for (const Ref<T>& listed : self.listed_) {
      T* component = listed.Get();
      if (!component || !component->GetGameObject().ActiveInHierarchy()) continue;
      if (!visit(component)) return;
    }
  }

 private:
  bool stale_ = true;
  std::vector<Ref<T>> listed_;
};

}  // namespace quillow

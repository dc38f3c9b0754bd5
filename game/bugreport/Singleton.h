#pragma once
// The base of the reporter's one-per-run objects. The instance is looked up in the loaded scenes
// on first use and remembered for the run; an instance created while another is remembered
// destroys its own object, and the one remembered survives scene loads. The remembered instance
// is a weak reference: once its object is gone the next use looks again.
//
// T names itself with a static SINGLETON_NAME for the log line.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace quillow {

template <class T>
class Singleton : public Behaviour {
 public:
  static T* Instance() {
    World* world = World::CurrentOrNull();
    return world ? Instance(*world) : nullptr;
  }
  static T* Instance(World& world) {
    Slot& slot = world.Get<Slot>();
    if (T* alive = Alive(slot)) return alive;
    T* found = world.FindObjectOfType<T>();
    if (!found || found->IsDestroyed()) {
      world.Log().Error(std::string("An _instance of ") + T::SINGLETON_NAME +
                        " is needed in the scene, but there is none.");
      return nullptr;
    }
    slot.instance = found;
    return found;
  }
  // The remembered instance without a lookup (and without the error line): nullptr when none.
  static T* Existing(World& world) { return Alive(world.Get<Slot>()); }

  void Awake() override {
    Slot& slot = GetWorld().template Get<Slot>();
    T* self = static_cast<T*>(this);
    if (T* other = Alive(slot); other && other != self) {
      GetWorld().Destroy(GetGameObject());
      duplicate_ = true;
      return;
    }
    slot.instance = self;
    GetWorld().DontDestroyOnLoad(GetGameObject());
  }

 protected:
  // True for a second instance that is on its way out: it must do nothing else.
  bool IsDuplicate() const { return duplicate_; }

 private:
  struct Slot {
    Ref<T> instance;
  };
  static T* Alive(Slot& slot) {
    T* t = slot.instance.Get();
    return t && !t->IsDestroyed() ? t : nullptr;
  }
  bool duplicate_ = false;
};

}  // namespace quillow

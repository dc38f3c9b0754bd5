#pragma once
// Base of everything attached to a scene object. The engine calls the lifecycle methods; a
// component never owns a loop. Components that want the per-frame calls derive from Behaviour.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Routine.h"

namespace quillow {

class Collider;
class GameObject;
class Transform;
class World;

class Component : public std::enable_shared_from_this<Component> {
 public:
  using MessageHandler = std::function<void(const std::any&)>;

  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;
  World& GetWorld() const { return *world_; }
  const std::string& Name() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and its creation callback has run.
  bool IsActiveAndEnabled() const { return activeAndEnabled_; }
  bool IsDestroyed() const { return destroyRequested_ || removed_; }
  bool IsBehaviour() const { return isBehaviour_; }
  // True once the engine has called OnGUI and found it not overridden.
  bool HasDefaultOnGUI() const { return defaultOnGui_; }

  // Starts a routine owned by this component; it runs at once up to its first wait. A component
  // that is not active and enabled cannot start routines (logged, the handle reads empty), except
  // from its own creation callback (Awake) while it is enabled on an active object: it is about
  // to be enabled, and if the callback ends otherwise (the object switched off), its routines end.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Named messages sent to this object or broadcast from a parent reach these receivers.
  void ReceiveMessage(std::string name, MessageHandler handler);
  bool HandleMessage(std::string_view name, const std::any& argument);

  // Lifecycle, in the order the engine calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  // Components that draw immediate-mode GUI override this. The engine notices the ones that do
  // not (this base version marks them) and stops calling them; an override must not call it.
  virtual void OnGUI() { defaultOnGui_ = true; }
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // The pointer (mouse, or the first touch) over this object's collider, seen through the main
  // camera: entering, leaving, pressing and releasing the primary button.
  virtual void OnMouseEnter() {}
  virtual void OnMouseExit() {}
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  std::shared_ptr<Component> SharedFromThis() { return shared_from_this(); }

 protected:
  // Behaviour sets this; plain components are never called per frame.
  void MarkAsBehaviour() { isBehaviour_ = true; }

 private:
  friend class World;
  friend class GameObject;
  friend class RoutineScheduler;

  GameObject* gameObject_ = nullptr;
  World* world_ = nullptr;
  std::vector<std::pair<std::string, MessageHandler>> messageHandlers_;
  int runningRoutines_ = 0;
  bool enabled_ = true;
  bool activeAndEnabled_ = false;
  bool awakened_ = false;
  bool awakening_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyRequested_ = false;
  bool removed_ = false;
  bool isBehaviour_ = false;
  bool defaultOnGui_ = false;
};

}  // namespace quillow

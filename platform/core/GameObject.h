#pragma once
// A scene object: a name, an active flag, a transform and its components. Created and destroyed
// through the World; refer to one across frames with Ref<GameObject>.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace quillow {

class World;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(World& world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  World& GetWorld() const { return *world_; }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  GameObject* Parent() const;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  bool IsDestroyed() const { return destroyRequested_ || removed_; }
  bool IsPersistent() const { return persistent_; }
  // The scene the object belongs to; survivors of scene loads keep the name of their first.
  const std::string& SceneName() const { return sceneName_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Calls visit(T*) for what GetComponents lists, in the same order, until visit returns false;
  // for lookups made on every press or frame, which must not allocate.
  template <class T, class F>
  void VisitComponents(F&& visit) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Calls visit(T*) for what GetComponentsInChildren lists, in the same order, until visit
  // returns false (then answers false).
  template <class T, class F>
  bool VisitComponentsInChildren(F&& visit, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

  // Delivers a named message to the receivers of this object's components.
  bool SendMessage(std::string_view name, const std::any& argument = {});
  // The same, for this object and every active object below it.
  bool BroadcastMessage(std::string_view name, const std::any& argument = {});

  std::shared_ptr<GameObject> SharedFromThis() { return shared_from_this(); }

 private:
  friend class World;
  friend class Transform;
  Component& Attach(std::shared_ptr<Component> component);

  World* world_;
  std::string name_;
  std::string sceneName_;
  Transform transform_;
  std::vector<std::shared_ptr<Component>> components_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool destroyRequested_ = false;
  bool removed_ = false;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  auto component = std::make_shared<T>(std::forward<Args>(args)...);
  T& ref = *component;
  Attach(std::move(component));
  return ref;
}

namespace detail {
// dynamic_cast, with the answer "not a T" remembered per dynamic type: scans over every component
// of a scene (FindObjectsOfType) mostly ask types that do not match, and a failing dynamic_cast
// compares type names along the whole hierarchy. Whether the cast succeeds depends only on the
// component's dynamic type, so the remembered answer is exact.
template <class T>
T* ComponentAs(Component* component) {
  thread_local std::unordered_map<const std::type_info*, bool> castable;
  const std::type_info* type = &typeid(*component);
  auto found = castable.find(type);
  if (found == castable.end()) {
    T* cast = dynamic_cast<T*>(component);
    castable.emplace(type, cast != nullptr);
    return cast;
  }
  return found->second ? dynamic_cast<T*>(component) : nullptr;
}
}  // namespace detail

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->removed_)
      if (auto* t = detail::ComponentAs<T>(c.get())) return t;
  return nullptr;
}

template <class T, class F>
void GameObject::VisitComponents(F&& visit) const {
  for (const auto& c : components_)
    if (!c->removed_)
      if (auto* t = detail::ComponentAs<T>(c.get()))
        if (!visit(t)) return;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  VisitComponents<T>([&out](T* t) {
    out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : transform_.Children())
    if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitComponentsInChildren<T>(
      [&out](T* t) {
        out.push_back(t);
        return true;
      },
      includeInactive);
  return out;
}

template <class T, class F>
bool GameObject::VisitComponentsInChildren(F&& visit, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return true;
  bool going = true;
  VisitComponents<T>([&](T* t) { return going = visit(t); });
  for (Transform* child : transform_.Children()) {
    if (!going) break;
    going = child->GetGameObject().VisitComponentsInChildren<T>(visit, includeInactive);
  }
  return going;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->Parent())
    if (T* found = o->GetComponent<T>()) return found;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace quillow

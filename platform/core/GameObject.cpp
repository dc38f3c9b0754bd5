/*
 * Ties a scene object to its world and carries named messages to its components and down the
 * transform tree. Activation changes and newly attached components are reported to the world.
 */
#include "platform/core/GameObject.h"

#include "platform/core/World.h"

namespace quillow {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Parent() const {
  Transform* p = transform_.Parent();
  return p ? &p->GetGameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->RefreshActivation(*this);
}

Component& GameObject::Attach(std::shared_ptr<Component> component) {
  // Taken before the move below empties component; both back links are set before the world is
  // told.
  Component& ref = *component;
  ref.gameObject_ = this;
  ref.world_ = world_;
  components_.push_back(std::move(component));
  world_->OnComponentAttached(*this, ref);
  return ref;
}

bool GameObject::SendMessage(std::string_view name, const std::any& argument) {
  if (!activeInHierarchy_ || IsDestroyed()) return false;
  bool handled = false;
  // Copy: a receiver may add components.
  const auto components = components_;
  // The call stands left of ||, so one component handling the message does not keep it from later
  // ones.
  for (const auto& c : components)
    if (!c->IsDestroyed()) handled = c->HandleMessage(name, argument) || handled;
  return handled;
}

bool GameObject::BroadcastMessage(std::string_view name, const std::any& argument) {
  if (!activeInHierarchy_ || IsDestroyed()) return false;
  bool handled = SendMessage(name, argument);
  const auto children = transform_.Children();
  // An inactive or destroyed child returns false at once, which cuts off its whole subtree.
  for (Transform* child : children) handled = child->GetGameObject().BroadcastMessage(name, argument) || handled;
  return handled;
}

}  // namespace quillow

/*
 * Passes a component's requests on to its object and its world, and keeps the named message
 * receivers itself. The object and world pointers start out null and must be set before these
 * calls.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace quillow {

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

const std::string& Component::Name() const { return gameObject_->Name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  world_->SetComponentEnabled(*this, enabled);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // During Awake activeAndEnabled_ may still be false, so the conditions for becoming enabled are
  // tested directly.
  const bool aboutToBeEnabled = awakening_ && enabled_ && gameObject_->ActiveInHierarchy();
  if (!(activeAndEnabled_ || aboutToBeEnabled) || IsDestroyed()) {
    world_->Log().Warning("Coroutine couldn't be started because " + Name() + " is not active");
    return {};
  }
  return world_->Routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) { world_->Routines().Stop(handle); }

void Component::StopAllCoroutines() {
  // The count saves a call to the scheduler when nothing runs.
  if (runningRoutines_ > 0) world_->Routines().StopAll(*this);
}

void Component::ReceiveMessage(std::string name, MessageHandler handler) {
  messageHandlers_.emplace_back(std::move(name), std::move(handler));
}

bool Component::HandleMessage(std::string_view name, const std::any& argument) {
  bool handled = false;
  // Index loop: a receiver may register further receivers.
  for (std::size_t i = 0; i < messageHandlers_.size(); ++i) {
    if (messageHandlers_[i].first != name) continue;
    // Runs a copy, because a handler that registers another receiver can reallocate the vector and
    // destroy the function being executed.
    auto handler = messageHandlers_[i].second;
    handler(argument);
    handled = true;
  }
  return handled;
}

}  // namespace quillow

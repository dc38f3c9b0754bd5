#pragma once
// Delivers an event to the components of an object that take it. Components that are not active
// and enabled take nothing. A handler that throws is logged; the others still get the event.
#include <exception>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace quillow {

class EventDispatch {
 public:
  template <class Handler>
  static std::vector<Handler*> HandlersOn(const GameObject& object) {
    std::vector<Handler*> out;
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return out;
    for (const auto& c : object.Components())
      if (!c->IsDestroyed() && c->IsActiveAndEnabled())
        if (auto* h = dynamic_cast<Handler*>(c.get())) out.push_back(h);
    return out;
  }

  // Calls every handler on the object; true if there was one.
  template <class Handler, class F>
  static bool Execute(GameObject& object, F&& call) {
    const auto handlers = HandlersOn<Handler>(object);
    for (Handler* h : handlers) {
      try {
        call(*h);
      } catch (const std::exception& e) {
        object.GetWorld().Log().Exception(std::string("User-interface event on ") + object.Name() +
                                          " failed: " + e.what());
      } catch (...) {
        object.GetWorld().Log().Exception("User-interface event on " + object.Name() + " failed");
      }
    }
    return !handlers.empty();
  }

  // The object itself or the nearest one above it with a handler, or nullptr.
  template <class Handler>
  static GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* o = start; o; o = o->Parent())
      if (!HandlersOn<Handler>(*o).empty()) return o;
    return nullptr;
  }

  // Delivers to the nearest object up the hierarchy that takes the event; returns it, or nullptr.
  template <class Handler, class F>
  static GameObject* ExecuteHierarchy(GameObject& start, F&& call) {
    GameObject* target = GetEventHandler<Handler>(&start);
    if (target) Execute<Handler>(*target, call);
    return target;
  }
};

}  // namespace quillow

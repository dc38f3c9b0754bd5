#pragma once
// An action list that lives in a scene, on a scene object; its name is the object's name. It
// stops when its object is destroyed.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/framework/Action.h"
#include "platform/framework/ActionListAsset.h"

namespace quillow {

class ActionList : public Component {
 public:
  std::vector<std::shared_ptr<Action>> actions;
  ActionListType actionListType = ActionListType::PauseGameplay;
  bool isSkippable = false;

  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto action = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *action;
    actions.push_back(std::move(action));
    return ref;
  }

  // Runs the list (from the start; a running list starts again).
  void Interact();
  bool IsRunning() const;
};

}  // namespace quillow

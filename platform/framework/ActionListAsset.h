#pragma once
// An action list that belongs to no scene (an asset): a name and a sequence of actions. Held as
// std::shared_ptr; it may keep running through scene changes.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/Action.h"

namespace quillow {

// A list that pauses gameplay is a cut-scene: the player has no direct control while it runs.
enum class ActionListType { PauseGameplay, RunInBackground };

class ActionListAsset {
 public:
  explicit ActionListAsset(std::string listName = "") : name(std::move(listName)) {}

  std::string name;
  std::vector<std::shared_ptr<Action>> actions;
  ActionListType actionListType = ActionListType::PauseGameplay;
  bool isSkippable = false;

  // Appends a new action and gives it back for setting its fields.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto action = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *action;
    actions.push_back(std::move(action));
    return ref;
  }
};

}  // namespace quillow

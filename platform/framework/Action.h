#pragma once
// The base of every action in an action list, the framework's own and the game's custom ones.
// Run does the work and answers how many seconds to wait: 0 means done, go on at once; more than
// 0 makes the list wait that long (game time) and then call Run again, so a timed action flips
// isRunning to tell its first call from the one after the wait. End then picks what follows.
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/ActionOutcome.h"

namespace quillow {

class Framework;
class World;

enum class ActionCategory { ActionList, Custom, Engine, Inventory, Menu, Save, Scene, Sound };

class Action {
 public:
  virtual ~Action() = default;

  ActionCategory category = ActionCategory::Custom;
  std::string title;
  std::string description;
  // What follows a plain action.
  ActionOutcome after;
  bool isRunning = false;

  virtual float Run() { return 0; }
  // The outcome once Run has answered 0. Given the list's actions, for outcomes that look at them.
  virtual ActionOutcome End(const std::vector<std::shared_ptr<Action>>& actions);
  virtual bool IsCheck() const { return false; }

  // The run this action is running in.
  World& GetWorld() const;
  Framework& GetFramework() const;

 private:
  friend class ActionListManager;
  World* world_ = nullptr;
};

}  // namespace quillow

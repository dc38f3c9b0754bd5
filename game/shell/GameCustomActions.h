#pragma once
// The game's eleven custom actions: the ones the framework's story sequences can use, each with
// its class, editor title, kind, and a way to make a fresh one with default settings.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillow {

class Action;

struct GameCustomAction {
  enum class Kind { Plain, Check };
  std::string className;
  std::string title;
  Kind kind;
  std::function<std::shared_ptr<Action>()> make;
};

// In the order the editor lists them.
const std::vector<GameCustomAction>& GameCustomActions();
// The row of an editor title, or null.
const GameCustomAction* FindGameCustomAction(const std::string& title);

}  // namespace quillow

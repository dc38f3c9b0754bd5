#pragma once
// "Start a new game": forgets the progress of the game played so far (global variables and carried items), so the rooms
// come up unsolved. Finishes at once.
#include "platform/framework/Action.h"

namespace quillow::rooms {

class ActionStartNewGame : public Action {
 public:
  ActionStartNewGame();
  float Run() override;
};

}  // namespace quillow::rooms

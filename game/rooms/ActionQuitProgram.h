#pragma once
// "Quit the game": asks the host to end the program after this frame (the window closes). Finishes at once.
#include "platform/framework/Action.h"

namespace quillow::rooms {

class ActionQuitProgram : public Action {
 public:
  ActionQuitProgram();
  float Run() override;
};

}  // namespace quillow::rooms

#pragma once
// "Set progress": sets one of the game's boolean global variables (a solved puzzle). Finishes at
// once. The puzzles set no variables themselves: their solved sequences do it through this.
#include "platform/framework/Action.h"

namespace quillow::rooms {

class ActionSetProgress : public Action {
 public:
  explicit ActionSetProgress(int variableID = 0, bool value = true);
  int variableID;
  bool value;
  float Run() override;
};

}  // namespace quillow::rooms

#pragma once
// Brings a room up as the player left it: when the room starts (after a save being loaded has
// put its variables back) and the puzzle's variable is set, the room shows its puzzle solved
// and opens its door. Progress lives in the framework's global variables, nowhere else.
#include <functional>

#include "platform/core/Component.h"

namespace quillow::rooms {

class RoomProgress : public Component {
 public:
  int variableID = 0;
  std::function<void(World&)> showSolved;

  void Start() override;
  bool CameUpSolved() const { return cameUpSolved_; }

 private:
  bool cameUpSolved_ = false;
};

}  // namespace quillow::rooms

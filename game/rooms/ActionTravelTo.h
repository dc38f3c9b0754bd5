#pragma once
// "Go to room": notes the room to go to and changes the scene to "Loading", which goes on to it.
// Doors and the title's menu use it. Finishes at once.
#include <string>

#include "platform/framework/Action.h"

namespace quillow::rooms {

class ActionTravelTo : public Action {
 public:
  explicit ActionTravelTo(std::string room = "");
  std::string room;
  float Run() override;
};

}  // namespace quillow::rooms

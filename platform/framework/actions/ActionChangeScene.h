#pragma once
// Moves on to another scene (at the end of the frame). Lists in the scene that is left end with
// it; asset lists go on.
#include <string>

#include "platform/framework/Action.h"

namespace quillow {

class ActionChangeScene : public Action {
 public:
  explicit ActionChangeScene(std::string scene = "");

  std::string sceneName;

  float Run() override;
};

}  // namespace quillow

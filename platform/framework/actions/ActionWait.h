#pragma once
// Waits a number of seconds of game time (standing still while the game's time scale is 0).
#include "platform/framework/Action.h"

namespace quillow {

class ActionWait : public Action {
 public:
  explicit ActionWait(float waitSeconds = 1.0f);

  float seconds;

  float Run() override;
};

}  // namespace quillow

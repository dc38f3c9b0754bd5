#pragma once
// "Call Gamecenter": opens the platform's achievements screen from a story sequence.
#include "platform/framework/Action.h"

namespace quillow {

class ActionCallGamecenter : public Action {
 public:
  ActionCallGamecenter();

  float Run() override;
};

}  // namespace quillow

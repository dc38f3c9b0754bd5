#pragma once
// "ShowHints": briefly highlights every hotspot on screen.
#include "platform/framework/Action.h"

namespace quillow {

class ActionShowHints : public Action {
 public:
  ActionShowHints();
  float Run() override;
};

}  // namespace quillow

#pragma once
// "Check if platform is Switch": the true outcome on a Nintendo Switch build, the false outcome
// on every other (so always false on the phone).
#include "platform/framework/ActionCheck.h"

namespace quillow {

class ActionCheckSwitchPlatform : public ActionCheck {
 public:
  ActionCheckSwitchPlatform();
  float Run() override { return 0; }
  ActionOutcome End(const std::vector<std::shared_ptr<Action>>& actions) override;
};

}  // namespace quillow

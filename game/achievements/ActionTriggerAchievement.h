#pragma once
// "Set achievement": the story sequences unlock an achievement by its game name through this.
#include <string>

#include "platform/framework/Action.h"

namespace quillow {

class ActionTriggerAchievement : public Action {
 public:
  ActionTriggerAchievement();
  explicit ActionTriggerAchievement(std::string name);

  std::string achievementName;

  float Run() override;
};

}  // namespace quillow

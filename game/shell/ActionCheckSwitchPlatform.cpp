/*
 * Leaves the work to End, as Run does nothing: End compares the platform and ProcessResult turns
 * the yes or no into one of the action's outcomes.
 */
#include "game/shell/ActionCheckSwitchPlatform.h"

#include "platform/core/World.h"

namespace quillow {

ActionCheckSwitchPlatform::ActionCheckSwitchPlatform() {
  category = ActionCategory::Custom;
  title = "Check if platform is Switch";
  description = "Checks if the existing platform is a Nintendo Switch";
}

ActionOutcome ActionCheckSwitchPlatform::End(const std::vector<std::shared_ptr<Action>>& actions) {
  return ProcessResult(GetWorld().System().Platform() == TargetPlatform::Switch, actions);
}

}  // namespace quillow

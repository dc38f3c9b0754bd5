/*
 * Returns its seconds on the first call and 0 on the next; zero or less ends at once.
 */
#include "platform/framework/actions/ActionWait.h"

namespace quillow {

ActionWait::ActionWait(float waitSeconds) : seconds(waitSeconds) {
  category = ActionCategory::Engine;
  title = "Wait";
  description = "Waits a set time.";
}

float ActionWait::Run() {
  if (!isRunning && seconds > 0) {
    isRunning = true;
    return seconds;
  }
  isRunning = false;
  return 0;
}

}  // namespace quillow

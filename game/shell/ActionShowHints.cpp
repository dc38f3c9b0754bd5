/*
 * Logs the request, then leaves the highlighting to the framework's hotspots and returns 0, so no
 * duration is tracked here.
 */
#include "game/shell/ActionShowHints.h"

#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {

ActionShowHints::ActionShowHints() {
  category = ActionCategory::Custom;
  title = "ShowHints";
  description = "Show Hints";
}

float ActionShowHints::Run() {
  GetWorld().Log().Info("show hints");
  GetFramework().Hotspots().FlashAll();
  return 0;
}

}  // namespace quillow

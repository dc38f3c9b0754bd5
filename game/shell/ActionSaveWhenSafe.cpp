/*
 * Searches for the escape-menu object anew on each run and passes the request on; when none is
 * found, only the log line is written.
 */
#include "game/shell/ActionSaveWhenSafe.h"

#include "game/shell/EscapeButtonPressDetect.h"
#include "platform/core/World.h"

namespace quillow {

ActionSaveWhenSafe::ActionSaveWhenSafe() {
  category = ActionCategory::Custom;
  title = "Save When Safe";
  description = "send save when safe command";
}

float ActionSaveWhenSafe::Run() {
  World& world = GetWorld();
  world.Log().Info("tell code to SaveWhenSafe");
  if (auto* detect = world.FindObjectOfType<EscapeButtonPressDetect>(false)) detect->SaveWhenSafe();
  return 0;
}

}  // namespace quillow

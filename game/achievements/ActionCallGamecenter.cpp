/*
 * Looks up the scene's achievement handler when the sequence runs it and asks for the achievements
 * screen; without a handler it only writes the log line.
 */
#include "game/achievements/ActionCallGamecenter.h"

#include "game/achievements/AchievementHandler.h"
#include "platform/core/World.h"

namespace quillow {

ActionCallGamecenter::ActionCallGamecenter() {
  category = ActionCategory::Custom;
  title = "Call Gamecenter";
  description = "Open Gamecenter Screen";
}

float ActionCallGamecenter::Run() {
  World& world = GetWorld();
  world.Log().Info("call Gamecenter");
  if (AchievementHandler* handler = AchievementHandler::FindInScene(world)) handler->ShowAchievementUI();
  return 0;
}

}  // namespace quillow

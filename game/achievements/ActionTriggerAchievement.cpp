/*
 * Passes its achievement name to the scene's handler when run; without a handler the name is only
 * logged, and nothing is remembered for later.
 */
#include "game/achievements/ActionTriggerAchievement.h"

#include "game/achievements/AchievementHandler.h"
#include "platform/core/World.h"

namespace quillow {

ActionTriggerAchievement::ActionTriggerAchievement() {
  category = ActionCategory::Custom;
  title = "Set achievement";
  description = "activate an achievement";
}

// Delegates first, so the category and texts are the same for both constructors.
ActionTriggerAchievement::ActionTriggerAchievement(std::string name) : ActionTriggerAchievement() {
  achievementName = std::move(name);
}

float ActionTriggerAchievement::Run() {
  World& world = GetWorld();
  world.Log().Info("actionListAchievementTrigger: " + achievementName);
  if (AchievementHandler* handler = AchievementHandler::FindInScene(world)) handler->SetAchievement(achievementName);
  return 0;
}

}  // namespace quillow

#include "app/scenes/DemoScenes.h"

#include "app/PlayGamesSetup.h"
#include "game/achievements/AchievementHandler.h"
#include "game/input/ControllerInputModule.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"

namespace quillow::app {

void AddSceneCommon(World& world) {
  if (!ControllerInputModule::me()) world.CreateObject("ControllerInputModule").AddComponent<ControllerInputModule>();
  if (!EventSystem::Current(world)) world.CreateObject("EventSystem").AddComponent<EventSystem>();
  // One per run, kept across scene loads; it signs in when the first scene starts.
  ConfigurePlayGames(world);
  if (!AchievementHandler::Instance()) world.CreateObject("AchievementHandler").AddComponent<AchievementHandler>();
}

}  // namespace quillow::app

#include "app/scenes/DemoScenes.h"

#include "app/PlayGamesSetup.h"
#include "game/achievements/AchievementHandler.h"
#include "game/input/ControllerInputModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/framework/ActionList.h"
#include "platform/framework/actions/ActionPlaySound.h"
#include "platform/ui/EventSystem.h"

namespace quillow::app {

void AddSceneCommon(World& world) {
  if (!ControllerInputModule::me()) world.CreateObject("ControllerInputModule").AddComponent<ControllerInputModule>();
  if (!EventSystem::Current(world)) world.CreateObject("EventSystem").AddComponent<EventSystem>();
  // One per run, kept across scene loads; it signs in when the first scene starts.
  ConfigurePlayGames(world);
  if (!AchievementHandler::Instance()) world.CreateObject("AchievementHandler").AddComponent<AchievementHandler>();
}

Sound& AddSoundEffect(World& world, const std::string& clip, float seconds) {
  GameObject& object = world.CreateObject(clip + " Sound");
  auto& source = object.AddComponent<AudioSource>();
  source.SetPlayOnAwake(false);
  source.SetClip(AudioClip::Create(clip, seconds));
  return object.AddComponent<Sound>();
}

bool PlayAtEndOf(World& world, const std::string& listName, Sound& sound) {
  GameObject* holder = world.Find(listName);
  auto* list = holder ? holder->GetComponent<ActionList>() : nullptr;
  if (list) list->Add<ActionPlaySound>(&sound);
  return list != nullptr;
}

}  // namespace quillow::app

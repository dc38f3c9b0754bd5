#include "app/scenes/DemoScenes.h"

#include "game/input/ControllerInputModule.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"

namespace quillow::app {

void AddSceneCommon(World& world) {
  if (!ControllerInputModule::me()) world.CreateObject("ControllerInputModule").AddComponent<ControllerInputModule>();
  if (!EventSystem::Current(world)) world.CreateObject("EventSystem").AddComponent<EventSystem>();
}

}  // namespace quillow::app

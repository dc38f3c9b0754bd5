/*
 * Turns one back press into a pass over the configured menu names, looking each name up afresh and
 * running the action list stored at the same index.
 */
#include "game/input/GamepadMenuCloser.h"

#include "game/input/ControllerInputModule.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/input/InputManager.h"

namespace quillow {

void GamepadMenuCloser::Update() {
  World& world = GetWorld();
  // The pad query answers false while the gamepad path is off, so escape still works without a
  // pad.
  if (!ControllerInputModule::GetInspectButtonUp() && !world.Get<InputManager>().GetKeyDown("escape")) return;
  world.Log().Info("ClickedBackButton");
  Framework& framework = world.Get<Framework>();
  for (std::size_t i = 0; i < MenuNames.size(); ++i) {
    const std::string& name = MenuNames[i];
    world.Log().Info("CheckMenu: " + name);
    Menu* menu = framework.Menus().Find(name);
    if (!menu || !menu->IsOn()) continue;
    world.Log().Info("Menu: " + name + " isOn()");
    // Every open menu gets its list, not just the first one found.
    if (i < MenuCloseActionLists.size() && MenuCloseActionLists[i])
      framework.ActionLists().Run(MenuCloseActionLists[i]);
  }
}

}  // namespace quillow

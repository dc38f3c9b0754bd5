/*
 * Looks the menu up by name on each run, then turns it on or off, passing doTransition along.
 */
#include "platform/framework/actions/ActionMenuState.h"

#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {

ActionMenuState::ActionMenuState(std::string menu, bool on, bool transition)
    : menuName(std::move(menu)), turnOn(on), doTransition(transition) {
  category = ActionCategory::Menu;
  title = "Change state";
  description = "Turns a menu on or off.";
}

float ActionMenuState::Run() {
  Menu* menu = GetFramework().Menus().Find(menuName);
  // A name that matches no menu leaves a warning in the log and does not hold up the list.
  if (!menu) {
    GetWorld().Log().Warning("No menu named '" + menuName + "' to turn " + (turnOn ? "on" : "off"));
    return 0;
  }
  if (turnOn) menu->TurnOn(doTransition);
  else menu->TurnOff(doTransition);
  return 0;
}

}  // namespace quillow

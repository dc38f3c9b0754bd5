/*
 * Both operations refresh the cached pointer through CheckExistence and act only if it is set, so
 * a call made too early does nothing and a later one can still succeed.
 */
#include "game/puzzles/buffer/menus/SignalSyncMenuActivator.h"

#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {

void SignalSyncMenuActivator::Start() { _SignalSyncMenu = GetWorld().Get<Framework>().Menus().Find(MenuName); }

void SignalSyncMenuActivator::CheckExistence() {
  if (!_SignalSyncMenu) _SignalSyncMenu = GetWorld().Get<Framework>().Menus().Find(MenuName);
  // One flag serves the whole component, so a changed MenuName brings no second warning.
  if (!_SignalSyncMenu && !loggedMissing) {
    loggedMissing = true;
    GetWorld().Log().Warning("SignalSyncMenuActivator: no menu \"" + MenuName + "\"");
  }
}

void SignalSyncMenuActivator::EnableMenu() {
  CheckExistence();
  if (_SignalSyncMenu) _SignalSyncMenu->TurnOn(true);
}

void SignalSyncMenuActivator::DisableMenu() {
  CheckExistence();
  if (_SignalSyncMenu) _SignalSyncMenu->TurnOff(true);
}

}  // namespace quillow

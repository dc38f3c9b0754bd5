/*
 * Supplies the macOS names and replaces the base's timed detection with one that reads the
 * joystick list on each query until a gamepad is found.
 */
#include "game/input/StandardControllerMac.h"

#include "platform/input/InputManager.h"

namespace quillow {

const ControllerNames& StandardControllerMac::NameTable() {
  static const ControllerNames names{
      .walkStickH = "HorizontalMac",
      .walkStickV = "VerticalMac",
      .lookStickH = "LookStickHorizontalMac",
      .lookStickV = "LookStickVerticalMac",
      .selectButtonString = "PadSelectMac",
      .inspectButtonString = "PadInspectMac",
      .inventoryButtonString = "PadInventoryMac",
      .menuButtonString = "PadMenuMac",
      .quickInventoryHideString = "PadQuickHideInventoryMac",
      .quickInventoryNextString = "PadQuickNextInventoryMac",
      .quickInventoryPreviousString = "PadQuickPreviousInventoryMac",
      .quickExitString = "PadQuickExitMac",
      .hintButtonString = "PadHintMac",
      .hintButton2String = "PadHint2Mac",
      .mapButtonString = "PadMapMac",
  };
  return names;
}

// Does not clear joystickFound_ first, unlike the base, so a later InitGamePad with an empty list
// still reports the gamepad. The timer is left alone, as nothing here reads it.
void StandardControllerMac::CheckDevice() {
  joystickNames_ = Input().GetJoystickNames();
  if (AnyNonEmpty(joystickNames_)) joystickFound_ = true;
}

bool StandardControllerMac::GamePadFound() {
  if (!joystickFound_) CheckDevice();
  return joystickFound_;
}

}  // namespace quillow

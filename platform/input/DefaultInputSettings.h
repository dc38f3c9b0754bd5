#pragma once
// The input settings every run starts with: a desktop with keyboard, mouse and a gamepad laid out
// as in GamepadLayout. It defines every name the game's controllers ask for, on every platform
// they serve, plus the usual engine names and the names the adventure framework reads.
#include "platform/input/InputSettings.h"

namespace quillow {

InputSettings DefaultInputSettings();

}  // namespace quillow

#pragma once
#include "game/input/NamedButtonController.h"

namespace quillow {

// macOS gamepads, with names ending in Mac. Detection has no timer: every GamePadFound asks the
// engine again until a gamepad is found, and a found gamepad is never forgotten.
class StandardControllerMac : public NamedButtonController {
 public:
  static const ControllerNames& NameTable();
  StandardControllerMac() : NamedButtonController(NameTable(), 0.0f) {}

  void CheckDevice() override;
  bool GamePadFound() override;
  void CheckCall() override {}
};

}  // namespace quillow

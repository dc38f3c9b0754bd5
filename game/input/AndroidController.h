#pragma once
#include "game/input/NamedButtonController.h"

namespace quillow {

// The Android gamepad: no quick-inventory, quick-exit, commentary or spare buttons.
class AndroidController : public NamedButtonController {
 public:
  static constexpr float timeBetweenChecks = 2.0f;
  static const ControllerNames& NameTable();
  AndroidController() : NamedButtonController(NameTable(), timeBetweenChecks) {}
};

}  // namespace quillow

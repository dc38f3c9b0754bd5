#pragma once
#include "game/input/NamedButtonController.h"

namespace quillow {

// iOS gamepads, with names ending in iOS.
class iOSController : public NamedButtonController {
 public:
  static constexpr float timeBetweenChecks = 2.0f;
  static const ControllerNames& NameTable();
  iOSController() : NamedButtonController(NameTable(), timeBetweenChecks) {}
  // The quick-previous button serves as the commentary button on iOS.
  bool GetInventoryQuickPrevious() override { return false; }
};

}  // namespace quillow

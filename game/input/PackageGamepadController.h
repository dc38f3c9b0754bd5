#pragma once
// A controller read through the gamepad device package. The package is not part of this build,
// so the controller finds no device and answers false or 0 to everything.
#include "game/input/SilentController.h"

namespace quillow {

class PackageGamepadController : public SilentController {
 public:
  void ChangeController() {}
  void AttachController() {}
  void DetachController() {}
  void CheckDevice() {}
  void OnDestroy() {}
};

}  // namespace quillow

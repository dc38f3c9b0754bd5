#pragma once
#include "game/input/NamedButtonController.h"

namespace quillow {

// Amazon devices: as Android, and the remote has no menu button.
class AmazonController : public NamedButtonController {
 public:
  static constexpr float timeBetweenChecks = 2.0f;
  static const ControllerNames& NameTable();
  AmazonController() : NamedButtonController(NameTable(), timeBetweenChecks) {}
};

}  // namespace quillow

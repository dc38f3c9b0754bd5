#pragma once
#include "game/input/NamedButtonController.h"

namespace quillow {

// The default set of names, for any gamepad the engine reports (desktop hosts attach this one).
class StandardController : public NamedButtonController {
 public:
  static constexpr float timeBetweenChecks = 2.0f;
  static const ControllerNames& NameTable();
  StandardController() : NamedButtonController(NameTable(), timeBetweenChecks) {}
};

}  // namespace quillow

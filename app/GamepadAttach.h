#pragma once
#include "platform/core/World.h"

namespace quillow::app {

// A gamepad plugged in opens the gamepad path with the default set of names. The window does it
// when a pad arrives, and a replay at the same frame, so both runs go the same way.
void AttachStandardGamepad(World& world);

}  // namespace quillow::app

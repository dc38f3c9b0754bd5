/*
 * Forwards button and axis queries to the world's InputManager and keeps the gamepad detection
 * timer, which CheckDevice restarts, CheckCall runs down and GamePadFound consults.
 */
#include "game/input/NamedButtonController.h"

#include "platform/core/World.h"
#include "platform/input/InputManager.h"

namespace quillow {

NamedButtonController::NamedButtonController(const ControllerNames& names, float timeBetweenChecks)
    : names_(names), timeBetweenChecks_(timeBetweenChecks) {}

InputManager& NamedButtonController::Input() { return World::Current().Get<InputManager>(); }

float NamedButtonController::UnscaledDeltaTime() { return World::Current().Clock().UnscaledDeltaTime(); }

// A null name means the controller has no such button: the answer is false and the engine is not
// asked.
bool NamedButtonController::Down(const char* name) { return name && Input().GetButtonDown(name); }
bool NamedButtonController::Held(const char* name) { return name && Input().GetButton(name); }
bool NamedButtonController::Up(const char* name) { return name && Input().GetButtonUp(name); }
float NamedButtonController::Axis(const char* name) { return name ? Input().GetAxis(name) : 0.0f; }

// A list of empty names counts as no gamepad, so its size alone is not enough.
bool NamedButtonController::AnyNonEmpty(const std::vector<std::string>& names) {
  for (const auto& n : names)
    if (!n.empty()) return true;
  return false;
}

void NamedButtonController::InitGamePad() { CheckDevice(); }

void NamedButtonController::CheckDevice() {
  joystickFound_ = false;
  joystickNames_ = Input().GetJoystickNames();
  if (AnyNonEmpty(joystickNames_)) joystickFound_ = true;
  lastCheckTime_ = timeBetweenChecks_;
}

// After a failed read with a 2 s interval, calls answer false until CheckCall has taken off the 2
// s; the next call reads the list again.
bool NamedButtonController::GamePadFound() {
  if (joystickFound_) return true;
  if (lastCheckTime_ > 0) return false;
  CheckDevice();
  return joystickFound_;
}

// Unscaled time keeps the wait the same length when game time is slowed or stopped.
void NamedButtonController::CheckCall() {
  if (lastCheckTime_ > 0) lastCheckTime_ -= UnscaledDeltaTime();
}

}  // namespace quillow

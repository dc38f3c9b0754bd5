/*
 * Turns scripted keys, mouse, touches and joysticks into input manager state in the fixture's
 * current world, looked up afresh on each call. Acting calls change that state first and then step
 * one frame, so the frame that runs sees the change. Named buttons are resolved to a key first,
 * and touches are rebuilt as a whole list from the manager's own, so the driver keeps no input
 * state itself.
 */
#include "tests/support/InputDriver.h"

#include <vector>

namespace quillow::testing {

namespace {

// The fixture keeps its host for the tests derived from it; the driver stands beside a test
// rather than deriving from the fixture, so it reaches the host the way a derived test would.
struct FixtureAccess : WorldFixture {
  // Naming host through FixtureAccess meets the access rule for derived classes, yet the pointer
  // is to a WorldFixture member, so it works on a fixture that is not a FixtureAccess.
  static HeadlessHost& Host(WorldFixture& fixture) { return (fixture.*(&FixtureAccess::host))(); }
};

bool Down(TouchPhase phase) { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }

}  // namespace

InputManager& InputDriver::Manager() { return FixtureAccess::Host(fixture_).GetWorld().Get<InputManager>(); }

void InputDriver::StepFrames(int count) { FixtureAccess::Host(fixture_).StepFrames(count); }

void InputDriver::PressKey(std::string_view key) {
  Manager().SetKey(key, true);
  StepFrames(1);
}

void InputDriver::ReleaseKey(std::string_view key) {
  Manager().SetKey(key, false);
  StepFrames(1);
}

void InputDriver::TapKey(std::string_view key) {
  PressKey(key);
  ReleaseKey(key);
}

// Searches entries in table order, and within one the positive keys before the negative ones.
// Empty or unparseable names are passed over, if need be on to a later entry of the same name;
// with only altPositiveButton set to "space", the answer is "space". An empty result means no
// usable key.
std::string InputDriver::KeyOf(std::string_view buttonName) {
  for (const auto& entry : Manager().Settings().Axes()) {
    if (entry.name != buttonName || entry.type != InputAxisType::KeyOrMouseButton) continue;
    for (const auto* key :
         {&entry.positiveButton, &entry.altPositiveButton, &entry.negativeButton, &entry.altNegativeButton})
      if (!key->empty() && InputKey::Parse(*key)) return *key;
  }
  return {};
}

bool InputDriver::PressButton(std::string_view buttonName) {
  const std::string key = KeyOf(buttonName);
  if (key.empty()) return false;
  PressKey(key);
  return true;
}

bool InputDriver::ReleaseButton(std::string_view buttonName) {
  const std::string key = KeyOf(buttonName);
  if (key.empty()) return false;
  ReleaseKey(key);
  return true;
}

bool InputDriver::TapButton(std::string_view buttonName) {
  return PressButton(buttonName) && ReleaseButton(buttonName);
}

void InputDriver::MoveMouse(Vector2 point) {
  Manager().SetMousePosition(point);
  StepFrames(1);
}

// Position and button are both set before the single step, so the press lands at the point in that
// same frame.
void InputDriver::PressMouse(Vector2 point, int button) {
  Manager().SetMousePosition(point);
  Manager().SetMouseButton(button, true);
  StepFrames(1);
}

void InputDriver::ReleaseMouse(int button) {
  Manager().SetMouseButton(button, false);
  StepFrames(1);
}

void InputDriver::Click(Vector2 point, int button) {
  PressMouse(point, button);
  ReleaseMouse(button);
}

// Every finger still down, in the order the manager has them (the first one works the mouse), with
// this finger changed to the given phase and point, or added at the end when it was not down.
std::vector<Touch> InputDriver::FingersWith(int finger, TouchPhase phase, const Vector2* point) {
  std::vector<Touch> touches;
  bool found = false;
  for (const auto& t : Manager().Touches()) {
    // Fingers that ended or were cancelled earlier drop out of the new list here.
    if (!Down(t.phase)) continue;
    // With fingers 0 and 1 down, moving 1 to (5, 5) gives 0 Stationary where it was and 1 Moved at
    // (5, 5). Without a point, as in TouchEnd, the finger keeps its last position.
    Touch next{t.fingerId, t.position, {0, 0}, TouchPhase::Stationary};
    if (t.fingerId == finger) {
      found = true;
      next.phase = phase;
      if (point) next.position = *point;
    }
    touches.push_back(next);
  }
  // Lifting a finger that is not down changes nothing.
  if (!found && phase != TouchPhase::Ended) touches.push_back({finger, point ? *point : Vector2{0, 0}, {0, 0}, phase});
  return touches;
}

void InputDriver::TouchBegin(Vector2 point, int finger) {
  Manager().SetTouches(FingersWith(finger, TouchPhase::Began, &point));
  StepFrames(1);
}

void InputDriver::TouchMove(Vector2 point, int finger) {
  Manager().SetTouches(FingersWith(finger, TouchPhase::Moved, &point));
  StepFrames(1);
}

void InputDriver::TouchEnd(int finger) {
  Manager().SetTouches(FingersWith(finger, TouchPhase::Ended, nullptr));
  StepFrames(1);
}

void InputDriver::Tap(Vector2 point, int finger) {
  TouchBegin(point, finger);
  TouchEnd(finger);
}

// Connecting joystick 3 on an empty list grows it to three names and fills index 2, leaving the
// first two empty.
void InputDriver::ConnectJoystick(int joystick, std::string name) {
  if (joystick < 1) return;
  auto names = Manager().ScriptedJoystickNames();
  if (names.size() < static_cast<std::size_t>(joystick)) names.resize(static_cast<std::size_t>(joystick));
  names[static_cast<std::size_t>(joystick - 1)] = std::move(name);
  Manager().SetJoystickNames(std::move(names));
}

void InputDriver::DisconnectJoystick(int joystick) {
  auto names = Manager().ScriptedJoystickNames();
  if (joystick < 1 || names.size() < static_cast<std::size_t>(joystick)) return;
  // Clearing the name instead of erasing the entry keeps higher-numbered joysticks at their
  // numbers.
  names[static_cast<std::size_t>(joystick - 1)].clear();
  Manager().SetJoystickNames(std::move(names));
}

void InputDriver::PressJoystickButton(int joystick, int button) {
  Manager().SetJoystickButton(joystick, button, true);
  StepFrames(1);
}

void InputDriver::ReleaseJoystickButton(int joystick, int button) {
  Manager().SetJoystickButton(joystick, button, false);
  StepFrames(1);
}

void InputDriver::TapJoystickButton(int joystick, int button) {
  PressJoystickButton(joystick, button);
  ReleaseJoystickButton(joystick, button);
}

void InputDriver::SetJoystickAxis(int joystick, int axis, float value) {
  Manager().SetJoystickAxis(joystick, axis, value);
}

void InputDriver::SetAcceleration(Vector3 acceleration) { Manager().SetAcceleration(acceleration); }

}  // namespace quillow::testing

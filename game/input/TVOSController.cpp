/*
 * Merges two devices into one controller, with remoteActive saying which of them spoke last.
 * Select, inventory and menu queries set it from the joystick number, while inspect, hint and a
 * moved look stick clear it in favour of the gamepad. CheckCall runs detection, the shake filter
 * and the walk delay, and the hint and walk queries read the results, so it has to run each frame.
 */
#include "game/input/TVOSController.h"

#include "game/input/iOSController.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/World.h"
#include "platform/input/InputManager.h"

namespace quillow {

namespace {
struct TvRemoteShake {
  bool shake = false;
};

bool ContainsIgnoringCase(const std::string& text, const std::string& part) {
  auto it = std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
  return it != text.end();
}

bool KeyDown(const std::string& key) { return World::Current().Get<InputManager>().GetKeyDown(key); }
bool KeyUp(const std::string& key) { return World::Current().Get<InputManager>().GetKeyUp(key); }
bool KeyHeld(const std::string& key) { return World::Current().Get<InputManager>().GetKey(key); }

constexpr int SELECT_BUTTON = 14;
constexpr int INVENTORY_BUTTON = 15;
constexpr int MENU_BUTTON = 0;
}  // namespace

// The TV remote and its gamepads use the iOS names.
const ControllerNames& TVOSController::NameTable() { return iOSController::NameTable(); }

bool& TVOSController::shake() { return World::Current().Get<TvRemoteShake>().shake; }

void TVOSController::InitGamePad() {
  shakeDetectionThreshold = 3.0f;
  // Seeding the filter with the current reading keeps the first difference near zero, so a
  // constant pull such as gravity does not pass for a shake.
  lowPassValue = Input().Acceleration();
  // With 1/30 s and 2 s this is about 0.0167: each frame moves the average one sixtieth of the way
  // to the new reading.
  lowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthInSeconds;
  CheckDevice(false);
}

void TVOSController::CheckDevice(bool foundBefore) {
  if (!foundBefore) joystickFound_ = false;
  joystickNames_ = Input().GetJoystickNames();
  const int count = static_cast<int>(joystickNames_.size());
  // While a joystick is known the list is compared every frame; only a change re-reads it.
  if (foundBefore && count == previousControllerCount) return;
  remoteNo.clear();
  previousControllerCount = count;
  for (int i = 0; i < count; ++i) {
    const std::string& name = joystickNames_[static_cast<std::size_t>(i)];
    if (name.empty()) continue;
    joystickFound_ = true;
    // Stored one-based to match the engine's key names: {"", "Siri Remote"} gives remoteNo {2}, as
    // empty entries still take a number.
    if (ContainsIgnoringCase(name, "remote")) remoteNo.push_back(i + 1);
  }
  lastCheckTime_ = timeBetweenChecks;
}

bool TVOSController::GamePadFound() {
  if (joystickFound_) return true;
  if (lastCheckTime_ > 0) return false;
  CheckDevice(false);
  return joystickFound_;
}

void TVOSController::CheckCall() {
  const float dt = UnscaledDeltaTime();
  walkDelay -= dt;
  if (lastCheckTime_ > 0) lastCheckTime_ -= dt;
  // Not only when the timer runs out: an unchanged list leaves the timer at rest, and from then
  // on the list is compared every frame, so a remote paired later is still recognised.
  if (lastCheckTime_ <= 0 && joystickFound_) CheckDevice(true);
  // For 2 s after a shake no new one is looked for. Returning here also leaves shake() set, so a
  // hint query has that time to take it.
  if (remoteActive && stillDeactivatedTime > 0) {
    stillDeactivatedTime -= dt;
    dirChanges = -1;
    prevX = 0;
    return;
  }
  if (remoteActive) {
    const Vector3 a = Input().Acceleration();
    const float f = std::clamp(lowPassFilterFactor, 0.0f, 1.0f);
    lowPassValue += (a - lowPassValue) * f;
    acceleration = a;
    deltaAcceleration = a - lowPassValue;
    // The squared length is compared, so a threshold of 3 means a difference of about 1.73. A jump
    // from 0 to 3 on one axis leaves 2.95 after filtering, squared about 8.7.
    if (glm::dot(deltaAcceleration, deltaAcceleration) >= shakeDetectionThreshold) {
      // prevX holds the last direction, 0 meaning none yet. Readings of x = 2 and then x = -2
      // raise dirChanges from -1 to 0 and then to 1, which counts as a shake.
      if (prevX > -0.1f && prevX < 0.1f) {
        if (a.x > 0.1f) {
          ++dirChanges;
          prevX = 1;
        } else if (a.x < 0.1f) {
          ++dirChanges;
          prevX = -1;
        }
      } else if (a.x < 0.1f && prevX > 0.1f) {
        ++dirChanges;
        prevX = -1;
      } else if (a.x > 0.1f && prevX < -0.1f) {
        ++dirChanges;
        prevX = 1;
      }
      if (dirChanges >= 1) {
        shake() = true;
        stillDeactivatedTime = deactivateShakeTime;
        dirChanges = -1;
        prevX = 0;
      }
      return;
    }
  }
  // A calm frame or an inactive remote drops both a half-finished swing and a shake not yet taken.
  shake() = false;
  dirChanges = -1;
  prevX = 0;
}

void TVOSController::WatchJoystickKeys(int button, bool (*query)(const std::string&)) {
  for (int joystick = 1; joystick <= 5; ++joystick) {
    const std::string key = "joystick " + std::to_string(joystick) + " button " + std::to_string(button);
    // When no key fires remoteActive keeps its value, so the last device to press stays the active
    // one.
    if (query(key)) remoteActive = std::find(remoteNo.begin(), remoteNo.end(), joystick) != remoteNo.end();
  }
}

bool TVOSController::GetSelectButtonDown() {
  WatchJoystickKeys(SELECT_BUTTON, KeyDown);
  return Down(names_.selectButtonString);
}
bool TVOSController::GetSelectButtonUp() {
  WatchJoystickKeys(SELECT_BUTTON, KeyUp);
  return Up(names_.selectButtonString);
}
bool TVOSController::GetSelectButton() {
  WatchJoystickKeys(SELECT_BUTTON, KeyHeld);
  return Held(names_.selectButtonString);
}
bool TVOSController::GetInventoryButtonDown() {
  WatchJoystickKeys(INVENTORY_BUTTON, KeyDown);
  return Down(names_.inventoryButtonString);
}
bool TVOSController::GetInventoryButton() {
  // Watches the press although the answer is the held state, so a button kept down does not claim
  // the device again on later frames.
  WatchJoystickKeys(INVENTORY_BUTTON, KeyDown);
  return Held(names_.inventoryButtonString);
}
bool TVOSController::GetMenuButtonDown() {
  WatchJoystickKeys(MENU_BUTTON, KeyDown);
  return Down(names_.menuButtonString);
}
bool TVOSController::GetMenuButton() {
  WatchJoystickKeys(MENU_BUTTON, KeyDown);
  return Held(names_.menuButtonString);
}

bool TVOSController::Inspect(bool fired) {
  if (fired) remoteActive = false;
  return fired;
}

// The three hint queries share one shake: the first to ask takes it. A real button press also
// discards a waiting shake, so it is not counted as a second hint.
bool TVOSController::Hint(bool fired) {
  if (fired) {
    remoteActive = false;
    shake() = false;
    return true;
  }
  if (remoteActive) {
    if (shake()) {
      shake() = false;  // one shake stands for one hint press
      return true;
    }
    return false;
  }
  shake() = false;
  return false;
}

// Gamepad drift up to 0.1 does not end remote control: 0.05 still answers from remoteAxis, while
// 0.5 is returned and makes the gamepad active.
float TVOSController::LookStick(const char* stickName, const char* remoteAxis) {
  const float v = Axis(stickName);
  if (!remoteActive) return v;
  if (std::fabs(v) > 0.1f) {
    remoteActive = false;
    return v;
  }
  return Axis(remoteAxis);
}

// Tilt must stay beyond 0.8 for longer than 0.3 s. Each level query re-arms walkDelay and
// CheckCall runs it down, so a tilt to 0.9 answers 0 at first and 0.9 once the delay is below
// zero. A waiting shake re-arms it too, so shaking does not walk the player.
float TVOSController::GetWalkStickHorizontal() {
  if (!remoteActive) return Axis(names_.walkStickH);
  const float x = Input().Acceleration().x;
  if (shake() || std::fabs(x) <= walkingAngle) {
    walkDelay = walkDelayTime;
    return 0;
  }
  return walkDelay < 0 ? x : 0.0f;
}

float TVOSController::GetWalkStickVertical() { return remoteActive ? 0.0f : Axis(names_.walkStickV); }

}  // namespace quillow

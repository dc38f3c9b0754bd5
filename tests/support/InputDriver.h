#pragma once
// Drives a test's world through real input: keys, named buttons, mouse clicks, touches and
// joysticks go through the input manager and the frame loop, exactly as a host's would.
//
// Calls that act (Press, Release, Tap, Click, Move, Touch...) script the input and step the frame
// in which it happens, so right after PressKey the key is "down" in the frame just run and
// GetKeyDown answers true. Tap, TapKey and Click step two frames (down, then up). Calls that set
// a state (ConnectJoystick, SetJoystickAxis, SetAcceleration) step nothing: the state holds from
// the next frame on.
//
//   class SlideTest : public testing::WorldFixture {
//    protected:
//     testing::InputDriver input{*this};
//   };
//   input.Click({640, 360});
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/input/InputManager.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {

class InputDriver {
 public:
  // Follows the fixture across NewWorld(): every call acts on the fixture's current world.
  explicit InputDriver(WorldFixture& fixture) : fixture_(fixture) {}

  InputManager& Manager();
  void StepFrames(int count = 1);

  // Any key name: "escape", "left shift", "mouse 0", "joystick 2 button 3".
  void PressKey(std::string_view key);
  void ReleaseKey(std::string_view key);
  void TapKey(std::string_view key);
  // A named button of the current table, through the first key bound to it; false (and nothing
  // stepped) when the name has no key.
  bool PressButton(std::string_view buttonName);
  bool ReleaseButton(std::string_view buttonName);
  bool TapButton(std::string_view buttonName);

  // Screen pixels, origin bottom-left.
  void MoveMouse(Vector2 point);
  void PressMouse(Vector2 point, int button = 0);
  void ReleaseMouse(int button = 0);
  void Click(Vector2 point, int button = 0);

  // Fingers already down stay down (stationary) while another begins, moves or ends.
  void TouchBegin(Vector2 point, int finger = 0);
  void TouchMove(Vector2 point, int finger = 0);
  void TouchEnd(int finger = 0);
  void Tap(Vector2 point, int finger = 0);

  // Joysticks count from 1; connecting one gives it a name in the joystick list.
  void ConnectJoystick(int joystick, std::string name = "Quillow Test Pad");
  void DisconnectJoystick(int joystick);
  void PressJoystickButton(int joystick, int button);
  void ReleaseJoystickButton(int joystick, int button);
  void TapJoystickButton(int joystick, int button);
  void SetJoystickAxis(int joystick, int axis, float value);
  // In g.
  void SetAcceleration(Vector3 acceleration);

 private:
  std::string KeyOf(std::string_view buttonName);
  std::vector<Touch> FingersWith(int finger, TouchPhase phase, const Vector2* point);

  WorldFixture& fixture_;
};

}  // namespace quillow::testing

#pragma once
// The engine's input manager: named buttons and axes from a settings table, keys by name, mouse,
// touches, joysticks and the device's tilt. A host (headless script or window) writes the state
// for the coming frame through the setters; the manager takes it over at the start of each frame,
// so every query during a frame answers the same, and "pressed" and "released" are the difference
// to the previous frame: a press is "down" in exactly one frame.
//
// Nothing here throws or stops the game: an unknown button, axis or key name answers false or 0
// and is reported once per name in the engine log.
#include <bitset>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/input/InputKey.h"
#include "platform/input/InputSettings.h"
#include "platform/input/Touch.h"

namespace quillow {

class World;

class InputManager {
 public:
  explicit InputManager(World& world);
  InputManager(const InputManager&) = delete;
  InputManager& operator=(const InputManager&) = delete;

  // The table of named buttons and axes; every run starts with DefaultInputSettings().
  const InputSettings& Settings() const { return settings_; }
  void SetSettings(InputSettings settings);

  // Named buttons: pressed this frame, released this frame, held. Every key bound to the name
  // counts, the negative ones too, so "Horizontal" is held while left or right is.
  bool GetButtonDown(std::string_view buttonName);
  bool GetButtonUp(std::string_view buttonName);
  bool GetButton(std::string_view buttonName);
  // Named axes in -1..1 (mouse movement axes are not bounded). Key-driven axes snap to -1, 0, 1.
  float GetAxis(std::string_view axisName);
  // The same value: there is no smoothing to leave out.
  float GetAxisRaw(std::string_view axisName) { return GetAxis(axisName); }

  // Keys by name: "escape", "b", "left shift", "mouse 0", "joystick 1 button 0", "joystick button 0".
  bool GetKeyDown(std::string_view keyName);
  bool GetKeyUp(std::string_view keyName);
  bool GetKey(std::string_view keyName);
  // Any key, mouse button or joystick button held, or pressed this frame.
  bool AnyKey() const;
  bool AnyKeyDown() const;

  // Mouse buttons 0 (primary), 1 (secondary), 2 (middle) and up to 6.
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  bool GetMouseButton(int button) const;
  // Screen pixels, origin bottom-left, z = 0.
  Vector3 MousePosition() const { return {current_.mousePosition, 0.0f}; }
  Vector2 MouseScrollDelta() const { return current_.scrollDelta; }

  // Touches of this frame, in the order the host gave them.
  int TouchCount() const { return static_cast<int>(current_.touches.size()); }
  // An index out of range answers an ended touch with finger -1.
  Touch GetTouch(int index);
  const std::vector<Touch>& Touches() const { return current_.touches; }
  bool TouchSupported() const;
  // While on (the default), the first touch also drives mouse button 0 and the mouse position,
  // so code that reads the mouse works on a touch screen as well.
  bool SimulateMouseWithTouches() const { return simulateMouseWithTouches_; }
  void SetSimulateMouseWithTouches(bool simulate) { simulateMouseWithTouches_ = simulate; }

  // Joystick names by index (joystick number - 1); an empty name is a disconnected slot.
  std::vector<std::string> GetJoystickNames() const { return current_.joystickNames; }
  // The device's acceleration in g.
  Vector3 Acceleration() const { return current_.acceleration; }

  // Scripting for hosts and tests: the state of the coming frame. Buttons and axes stay as set
  // until set again; a key that goes down and up again before the frame starts still shows as
  // pressed in that frame and released in the next.
  // Any key name, including mouse and joystick buttons; false for an unknown name.
  bool SetKey(std::string_view keyName, bool down);
  void SetMouseButton(int button, bool down);
  void SetMousePosition(Vector2 position);
  // Scroll movement of the coming frame only.
  void SetMouseScrollDelta(Vector2 delta);
  // Joysticks are numbered from 1, as in their key names.
  void SetJoystickButton(int joystick, int button, bool down);
  void SetJoystickAxis(int joystick, int axis, float value);
  void SetJoystickNames(std::vector<std::string> names);
  // The names set for the coming frame, so a host can change one slot and keep the others.
  const std::vector<std::string>& ScriptedJoystickNames() const { return pending_.joystickNames; }
  void SetAcceleration(Vector3 acceleration);

  // Touches: SetTouches gives the list of the coming frame (dropping anything queued);
  // QueueTouches adds the list of one more frame after those queued. When no list is queued for a
  // frame, the fingers of the last frame stay where they were (stationary) and ended ones go.
  // A touch's movement is worked out from the same finger's last position when left at zero.
  void SetTouches(std::vector<Touch> touches);
  void QueueTouches(std::vector<Touch> touches);
  // A tap: the finger begins in one frame and ends in the next, at the same point.
  void ScriptTap(Vector2 position, int fingerId = 0);

  // Everything let go: keys and buttons up, sticks centred, fingers lifted (a window losing focus).
  void ReleaseAll();

  // Everything the game can read of one frame's input. Recording keeps it frame by frame; a
  // replay hands it back.
  struct Buttons {
    std::bitset<InputKey::KEYBOARD_KEY_LIMIT> keys;
    std::bitset<InputKey::MOUSE_BUTTON_COUNT> mouse;
    // Index 0 is unused: joysticks count from 1.
    std::bitset<InputKey::JOYSTICK_BUTTON_COUNT> joystick[InputKey::JOYSTICK_COUNT + 1];
    bool Any() const;
  };
  struct FrameState {
    Buttons buttons;
    float joystickAxes[InputKey::JOYSTICK_COUNT + 1][InputKey::JOYSTICK_AXIS_COUNT] = {};
    Vector2 mousePosition{0, 0};
    Vector2 scrollDelta{0, 0};
    std::vector<Touch> touches;
    std::vector<std::string> joystickNames;
    Vector3 acceleration{0, 0, 0};
  };
  // The input of the frame that runs now, exactly as the game reads it.
  const FrameState& CurrentFrame() const { return current_; }
  // The next frame takes this state as it is, in place of what the host set (a replay).
  void ReplayNextFrame(const FrameState& frame);
  // A replay that starts part-way through a run: this was the frame before the first one replayed,
  // so what is held then is not pressed again.
  void ReplayFrameBefore(const FrameState& frame);

 private:
  // A settings entry with its key names parsed once.
  struct Binding {
    InputAxisType type;
    std::optional<InputKey> negative, positive, altNegative, altPositive;
    float dead, sensitivity;
    bool invert;
    int axis, joyNum;
  };

  void BeginFrame();
  std::vector<Touch> NextTouches();
  const std::vector<Binding>* FindBindings(std::string_view name, const char* kind);
  std::optional<InputKey> ParseKeyWarned(std::string_view keyName);
  static bool Held(const Buttons& state, const InputKey& key);
  bool WentDown(const InputKey& key) const;
  bool WentUp(const InputKey& key) const;
  float AxisValue(const Binding& binding) const;
  static void SetButton(Buttons& held, Buttons& latched, const InputKey& key, bool down);
  void WarnOnce(const std::string& key, const std::string& message);

  World& world_;
  InputSettings settings_;
  std::map<std::string, std::vector<Binding>, std::less<>> bindings_;

  // What the host has set for the coming frame.
  FrameState pending_;
  // Buttons that went down since the last frame started, kept even if already let go again.
  Buttons latched_;
  std::deque<std::vector<Touch>> touchQueue_;
  // Fingers that went down and up between two frames: shown as began, they end in the next frame.
  std::vector<Touch> endNext_;
  // The finger that holds the simulated primary mouse button, or -1.
  int mouseFinger_ = -1;
  // This frame and the one before it.
  FrameState current_;
  FrameState previous_;
  bool started_ = false;
  bool simulateMouseWithTouches_ = true;
  FrameState replayed_;
  bool replayDue_ = false;

  std::set<std::string, std::less<>> warned_;
};

}  // namespace quillow

#pragma once
// A physical key or button, parsed from the engine's key names: keyboard keys ("a", "escape",
// "left shift", "[5]"), mouse buttons ("mouse 0"), and joystick buttons, either of one joystick
// ("joystick 2 button 3") or of whichever joystick presses it ("joystick button 3").
#include <optional>
#include <string>
#include <string_view>

namespace quillow {

struct InputKey {
  enum class Kind { Keyboard, Mouse, JoystickButton };

  static constexpr int KEYBOARD_KEY_LIMIT = 192;
  static constexpr int MOUSE_BUTTON_COUNT = 7;
  // Joysticks are numbered from 1, as in their key names; 0 means any joystick.
  static constexpr int JOYSTICK_COUNT = 16;
  static constexpr int JOYSTICK_BUTTON_COUNT = 20;
  static constexpr int JOYSTICK_AXIS_COUNT = 28;

  Kind kind = Kind::Keyboard;
  // Keyboard key index, mouse button or joystick button.
  int code = 0;
  // Joystick buttons only: 1..JOYSTICK_COUNT, or 0 for any joystick.
  int joystick = 0;

  // Names are matched without regard to case and surrounding blanks; an unknown name is empty.
  static std::optional<InputKey> Parse(std::string_view name);
  // The canonical name ("left shift", "mouse 1", "joystick 2 button 3").
  std::string Name() const;

  bool operator==(const InputKey&) const = default;
};

}  // namespace quillow

#pragma once
// The button and axis numbers of a gamepad as the input manager sees it. The default input
// settings are written against this layout, and a host that reads real pads (SDL's game
// controller, for one) translates its own numbers into these.
namespace quillow {

struct GamepadLayout {
  static constexpr int BUTTON_A = 0;  // south
  static constexpr int BUTTON_B = 1;  // east
  static constexpr int BUTTON_X = 2;  // west
  static constexpr int BUTTON_Y = 3;  // north
  static constexpr int BUTTON_LEFT_SHOULDER = 4;
  static constexpr int BUTTON_RIGHT_SHOULDER = 5;
  static constexpr int BUTTON_BACK = 6;
  static constexpr int BUTTON_START = 7;
  static constexpr int BUTTON_LEFT_STICK = 8;
  static constexpr int BUTTON_RIGHT_STICK = 9;
  static constexpr int BUTTON_DPAD_UP = 10;
  static constexpr int BUTTON_DPAD_DOWN = 11;
  static constexpr int BUTTON_DPAD_LEFT = 12;
  static constexpr int BUTTON_DPAD_RIGHT = 13;

  // Sticks read -1..1 with x to the right and y downwards (as pads report them); triggers 0..1.
  static constexpr int AXIS_LEFT_X = 0;
  static constexpr int AXIS_LEFT_Y = 1;
  static constexpr int AXIS_RIGHT_X = 2;
  static constexpr int AXIS_RIGHT_Y = 3;
  static constexpr int AXIS_LEFT_TRIGGER = 4;
  static constexpr int AXIS_RIGHT_TRIGGER = 5;
};

}  // namespace quillow

#pragma once
// One entry of the input settings table. Several entries may share a name: a button is held when
// any of them holds it, and an axis answers the entry with the largest deflection, so "Horizontal"
// can be the arrow keys and a stick at once.
#include <string>

namespace quillow {

enum class InputAxisType {
  // Driven by the four button fields (key names such as "left", "mouse 0", "joystick button 2").
  KeyOrMouseButton,
  // Mouse movement since the previous frame: axis 0 is x, 1 is y, 2 is the scroll wheel.
  MouseMovement,
  // A joystick axis (0-based): its raw value, dead zone applied, clamped to -1..1.
  JoystickAxis,
};

struct InputAxis {
  std::string name;
  std::string negativeButton;
  std::string positiveButton;
  std::string altNegativeButton;
  std::string altPositiveButton;
  // Joystick axes read 0 while the raw value stays below this.
  float dead = 0.0f;
  // Scales joystick and mouse values; key-driven axes always snap to -1, 0 or 1.
  float sensitivity = 1.0f;
  bool invert = false;
  InputAxisType type = InputAxisType::KeyOrMouseButton;
  int axis = 0;
  // 0 reads every joystick; 1..JOYSTICK_COUNT reads that one only.
  int joyNum = 0;
};

}  // namespace quillow

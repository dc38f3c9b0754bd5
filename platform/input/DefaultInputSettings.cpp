#include "platform/input/DefaultInputSettings.h"

#include <fmt/format.h>
#include <initializer_list>
#include <string>

#include "platform/input/GamepadLayout.h"

namespace quillow {

namespace {

using G = GamepadLayout;

// Sticks rest a little off centre on most pads; triggers rest at 0 and need less.
constexpr float STICK_DEAD_ZONE = 0.19f;
constexpr float TRIGGER_DEAD_ZONE = 0.1f;
constexpr float MOUSE_SENSITIVITY = 0.1f;

std::string Pad(int button) { return fmt::format("joystick button {}", button); }

class TableBuilder {
 public:
  // A button held by any of its keys.
  void Button(const std::string& name, const std::string& positive, const std::string& altPositive = "") {
    InputAxis a;
    a.name = name;
    a.positiveButton = positive;
    a.altPositiveButton = altPositive;
    table_.Add(a);
  }
  // The same button under several names (one name per platform's controller).
  void Buttons(std::initializer_list<const char*> names, const std::string& positive) {
    for (const char* name : names) Button(name, positive);
  }
  void KeyAxis(const std::string& name, const std::string& negative, const std::string& positive,
               const std::string& altNegative = "", const std::string& altPositive = "") {
    InputAxis a;
    a.name = name;
    a.negativeButton = negative;
    a.positiveButton = positive;
    a.altNegativeButton = altNegative;
    a.altPositiveButton = altPositive;
    table_.Add(a);
  }
  void Stick(const std::string& name, int axis, bool invert, float dead = STICK_DEAD_ZONE) {
    InputAxis a;
    a.name = name;
    a.type = InputAxisType::JoystickAxis;
    a.axis = axis;
    a.invert = invert;
    a.dead = dead;
    table_.Add(a);
  }
  void Mouse(const std::string& name, int axis) {
    InputAxis a;
    a.name = name;
    a.type = InputAxisType::MouseMovement;
    a.axis = axis;
    a.sensitivity = MOUSE_SENSITIVITY;
    table_.Add(a);
  }
  InputSettings Take() { return std::move(table_); }

 private:
  InputSettings table_;
};

}  // namespace

InputSettings DefaultInputSettings() {
  TableBuilder t;

  // Walking: arrows or WASD, and the left stick. Pads report y downwards, the game wants up = +1.
  for (const char* name : {"Horizontal", "HorizontalMac"}) {
    t.KeyAxis(name, "left", "right", "a", "d");
    t.Stick(name, G::AXIS_LEFT_X, false);
  }
  for (const char* name : {"Vertical", "VerticalMac"}) {
    t.KeyAxis(name, "down", "up", "s", "w");
    t.Stick(name, G::AXIS_LEFT_Y, true);
  }
  // Looking and the gamepad cursor: the right stick.
  for (const char* name : {"LookStickHorizontal", "LookStickHorizontaliOS", "LookStickHorizontalMac",
                           "LookStickHorizontalXBox", "CursorHorizontal"})
    t.Stick(name, G::AXIS_RIGHT_X, false);
  for (const char* name :
       {"LookStickVertical", "LookStickVerticaliOS", "LookStickVerticalMac", "LookStickVerticalXBox", "CursorVertical"})
    t.Stick(name, G::AXIS_RIGHT_Y, true);

  // The controllers' buttons. Every platform's names sit on the same physical buttons, so one pad
  // plays the same whichever controller class reads it. The Xbox controller takes select under
  // the plain name.
  t.Buttons({"PadSelect", "PadSelectiOS", "PadSelectMac"}, Pad(G::BUTTON_A));
  t.Buttons({"PadInspect", "PadInspectiOS", "PadInspectMac", "PadInspectXBox"}, Pad(G::BUTTON_B));
  t.Buttons({"PadHint", "PadHintiOS", "PadHintMac", "PadHintXBox"}, Pad(G::BUTTON_X));
  t.Buttons({"PadInventory", "PadInventoryiOS", "PadInventoryMac", "PadInventoryXBox"}, Pad(G::BUTTON_Y));
  t.Buttons({"PadMenu", "PadMenuShield", "PadMenuiOS", "PadMenuMac", "PadMenuXBox"}, Pad(G::BUTTON_START));
  t.Buttons({"PadMap", "PadMapiOS", "PadMapMac", "PadMapXBox"}, Pad(G::BUTTON_BACK));
  t.Buttons({"PadHint2", "PadHint2Mac", "PadHint2XBox"}, Pad(G::BUTTON_LEFT_STICK));
  t.Buttons({"PadQuickExit", "PadQuickExitiOS", "PadQuickExitMac", "PadQuickExitXBox"}, Pad(G::BUTTON_RIGHT_STICK));
  t.Buttons({"PadQuickNextInventory", "PadQuickNextInventoryiOS", "PadQuickNextInventoryMac"},
            Pad(G::BUTTON_RIGHT_SHOULDER));
  // On iOS this name is also the commentary button.
  t.Buttons({"PadQuickPreviousInventory", "PadQuickPreviousInventoryiOS", "PadQuickPreviousInventoryMac"},
            Pad(G::BUTTON_LEFT_SHOULDER));
  t.Buttons({"PadQuickHideInventory", "PadQuickHideInventoryiOS", "PadQuickHideInventoryMac"},
            Pad(G::BUTTON_DPAD_DOWN));

  // The Xbox controller reads these four as axes: next and commentary past +0.2, previous and
  // hide past -0.2. The triggers serve where the pad has them, the shoulders and the d-pad always.
  t.Stick("PadQuickNextInventoryXBox", G::AXIS_RIGHT_TRIGGER, false, TRIGGER_DEAD_ZONE);
  t.KeyAxis("PadQuickNextInventoryXBox", "", Pad(G::BUTTON_RIGHT_SHOULDER));
  t.Stick("PadQuickPreviousInventoryXBox", G::AXIS_LEFT_TRIGGER, true, TRIGGER_DEAD_ZONE);
  t.KeyAxis("PadQuickPreviousInventoryXBox", Pad(G::BUTTON_LEFT_SHOULDER), "");
  t.KeyAxis("PadQuickHideInventoryXBox", Pad(G::BUTTON_DPAD_DOWN), "");
  t.KeyAxis("PadCommentXBox", "", Pad(G::BUTTON_DPAD_UP));

  // What the adventure framework asks for: interact and examine by mouse or pad, flash the
  // hotspots by key or pad.
  t.Button("InteractionA", "mouse 0", Pad(G::BUTTON_A));
  t.Button("InteractionB", "mouse 1", Pad(G::BUTTON_B));
  t.Button("FlashHotspots", "h", Pad(G::BUTTON_X));

  // The engine's usual names.
  t.Button("Submit", "return", "enter");
  t.Button("Submit", Pad(G::BUTTON_A));
  t.Button("Cancel", "escape", Pad(G::BUTTON_B));
  t.Button("Fire1", "left ctrl", "mouse 0");
  t.Button("Fire1", Pad(G::BUTTON_A));
  t.Button("Fire2", "left alt", "mouse 1");
  t.Button("Fire2", Pad(G::BUTTON_B));
  t.Button("Fire3", "left shift", "mouse 2");
  t.Button("Fire3", Pad(G::BUTTON_X));
  t.Button("Jump", "space", Pad(G::BUTTON_Y));
  t.Mouse("Mouse X", 0);
  t.Mouse("Mouse Y", 1);
  t.Mouse("Mouse ScrollWheel", 2);

  return t.Take();
}

}  // namespace quillow

/*
 * Supplies the axis and button names for Android gamepads from one table, built on first use.
 */
#include "game/input/AndroidController.h"

namespace quillow {

const ControllerNames& AndroidController::NameTable() {
  // Members left out keep their ControllerNames defaults; those listed must follow its declaration
  // order.
  static const ControllerNames names{
      .walkStickH = "Horizontal",
      .walkStickV = "Vertical",
      .lookStickH = "LookStickHorizontal",
      .lookStickV = "LookStickVertical",
      .selectButtonString = "PadSelect",
      .inspectButtonString = "PadInspect",
      .inventoryButtonString = "PadInventory",
      .menuButtonString = "PadMenuShield",
      .hintButtonString = "PadHint",
      .mapButtonString = "PadMap",
  };
  return names;
}

}  // namespace quillow

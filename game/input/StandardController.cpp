/*
 * Supplies the default engine names, which the constructor hands to NamedButtonController.
 */
#include "game/input/StandardController.h"

namespace quillow {

const ControllerNames& StandardController::NameTable() {
  // Built on the first call and kept until the program ends, which the base needs because it
  // stores a reference. The initialisers must follow the member order of ControllerNames; a member
  // left out keeps its default.
  static const ControllerNames names{
      .walkStickH = "Horizontal",
      .walkStickV = "Vertical",
      .lookStickH = "LookStickHorizontal",
      .lookStickV = "LookStickVertical",
      .selectButtonString = "PadSelect",
      .inspectButtonString = "PadInspect",
      .inventoryButtonString = "PadInventory",
      .menuButtonString = "PadMenu",
      .quickInventoryHideString = "PadQuickHideInventory",
      .quickInventoryNextString = "PadQuickNextInventory",
      .quickInventoryPreviousString = "PadQuickPreviousInventory",
      .quickExitString = "PadQuickExit",
      .hintButtonString = "PadHint",
      .hintButton2String = "PadHint2",
      .mapButtonString = "PadMap",
  };
  return names;
}

}  // namespace quillow

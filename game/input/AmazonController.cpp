/*
 * Supplies the axis and button names for Amazon devices from one table, built on first use.
 */
#include "game/input/AmazonController.h"

namespace quillow {

const ControllerNames& AmazonController::NameTable() {
  // menuButtonString is not set, so it keeps its ControllerNames default.
  static const ControllerNames names{
      .walkStickH = "Horizontal",
      .walkStickV = "Vertical",
      .lookStickH = "LookStickHorizontal",
      .lookStickV = "LookStickVertical",
      .selectButtonString = "PadSelect",
      .inspectButtonString = "PadInspect",
      .inventoryButtonString = "PadInventory",
      .hintButtonString = "PadHint",
      .mapButtonString = "PadMap",
  };
  return names;
}

}  // namespace quillow

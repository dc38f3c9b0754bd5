/*
 * Supplies the iOS input names, built once on the first call and shared by reference afterwards.
 */
#include "game/input/iOSController.h"

namespace quillow {

const ControllerNames& iOSController::NameTable() {
  // hintButton2String isn't set here and keeps its default. The commentary entry repeats the
  // quick-previous name; the class's GetInventoryQuickPrevious returns false, so one press doesn't
  // count as both.
  static const ControllerNames names{
      .walkStickH = "Horizontal",
      .walkStickV = "Vertical",
      .lookStickH = "LookStickHorizontaliOS",
      .lookStickV = "LookStickVerticaliOS",
      .selectButtonString = "PadSelectiOS",
      .inspectButtonString = "PadInspectiOS",
      .inventoryButtonString = "PadInventoryiOS",
      .menuButtonString = "PadMenuiOS",
      .quickInventoryHideString = "PadQuickHideInventoryiOS",
      .quickInventoryNextString = "PadQuickNextInventoryiOS",
      .quickInventoryPreviousString = "PadQuickPreviousInventoryiOS",
      .quickExitString = "PadQuickExitiOS",
      .hintButtonString = "PadHintiOS",
      .mapButtonString = "PadMapiOS",
      .commentaryButtonString = "PadQuickPreviousInventoryiOS",
  };
  return names;
}

}  // namespace quillow

/*
 * Clears the player's item list directly and returns 0, so nothing is waited for; with an empty
 * list the run changes nothing.
 */
#include "game/shell/ActionClearInventoryItems.h"

#include "platform/framework/Framework.h"

namespace quillow {

ActionClearInventoryItems::ActionClearInventoryItems() {
  category = ActionCategory::Custom;
  title = "Remove all inventory Items";
  description = "Use to Remove all inventory Items the player is carrying";
}

float ActionClearInventoryItems::Run() {
  GetFramework().Inventory().PlayerItems().clear();
  return 0;
}

}  // namespace quillow

#pragma once
// "Remove all inventory Items": empties the list of what the player carries at once, without the
// framework's per-item removal steps (so no inventory events are raised).
#include "platform/framework/Action.h"

namespace quillow {

class ActionClearInventoryItems : public Action {
 public:
  ActionClearInventoryItems();
  float Run() override;
};

}  // namespace quillow

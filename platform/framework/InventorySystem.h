#pragma once
// The items of the game and what the player carries. Items are defined once per run; the carried
// list holds pointers to them, and may be edited directly (emptied at once, say).
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/InvItem.h"

namespace quillow {

class Framework;

class InventorySystem {
 public:
  explicit InventorySystem(Framework& framework) : framework_(framework) {}

  // Defines an item; an ID already in use gives the existing item back.
  InvItem& DefineItem(int id, std::string label);
  InvItem* GetItem(int id);
  InvItem* GetItem(std::string_view label);

  // The items the player carries, in order.
  std::vector<InvItem*>& PlayerItems() { return carried_; }
  bool Add(int id);
  bool Remove(int id);
  bool IsCarrying(int id) const;

  // The player interacts with a carried item: the inventory-interaction event is raised, then a
  // plain click (icon -1) selects the item and any other icon runs that interaction.
  void Interact(InvItem& item, int iconID = -1);
  // Runs the item's use interaction (icon -1) or the interaction of an icon, without the event.
  void Use(InvItem& item, int iconID = -1);

  InvItem* SelectedItem() const { return selected_; }
  void SetSelectedItem(InvItem* item) { selected_ = item; }

 private:
  Framework& framework_;
  std::deque<InvItem> items_;
  std::vector<InvItem*> carried_;
  InvItem* selected_ = nullptr;
};

}  // namespace quillow

/*
 * Keeps the defined items and the list of those carried, and runs their interactions. Add stores
 * pointers into the item store, a deque that grows only at its end, so they stay valid as more
 * items are defined.
 */
#include "platform/framework/InventorySystem.h"

#include <algorithm>

#include "platform/framework/Framework.h"

namespace quillow {

InvItem& InventorySystem::DefineItem(int id, std::string label) {
  if (InvItem* existing = GetItem(id)) return *existing;
  items_.push_back(InvItem{id, std::move(label), nullptr, nullptr, {}});
  return items_.back();
}

InvItem* InventorySystem::GetItem(int id) {
  for (InvItem& item : items_)
    if (item.id == id) return &item;
  return nullptr;
}

InvItem* InventorySystem::GetItem(std::string_view label) {
  for (InvItem& item : items_)
    if (item.label == label) return &item;
  return nullptr;
}

bool InventorySystem::Add(int id) {
  InvItem* item = GetItem(id);
  if (!item || IsCarrying(id)) return false;
  carried_.push_back(item);
  return true;
}

bool InventorySystem::Remove(int id) {
  const auto before = carried_.size();
  // The carried list may be edited directly, so null entries are tolerated and duplicates all go
  // at once.
  std::erase_if(carried_, [id](const InvItem* item) { return item && item->id == id; });
  if (selected_ && selected_->id == id) selected_ = nullptr;
  return carried_.size() != before;
}

bool InventorySystem::IsCarrying(int id) const {
  return std::any_of(carried_.begin(), carried_.end(), [id](const InvItem* item) { return item && item->id == id; });
}

void InventorySystem::Interact(InvItem& item, int iconID) {
  // Handlers run first, so a plain click's selection below overrides one they set.
  framework_.Events().InventoryInteract.Invoke(item, iconID);
  if (iconID < 0) selected_ = &item;
  else Use(item, iconID);
}

void InventorySystem::Use(InvItem& item, int iconID) {
  std::shared_ptr<ActionListAsset> list = item.useActionList;
  if (iconID >= 0) {
    auto it = item.interactions.find(iconID);
    // An icon without an interaction gives a null list; it does not fall back to the use
    // interaction.
    list = it != item.interactions.end() ? it->second : nullptr;
  }
  framework_.ActionLists().Run(list);
}

}  // namespace quillow

#pragma once
// A quick second click on the inventory item "LeaveRight" uses it at once (it leaves the room)
// instead of picking it up for a combination first.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace quillow {

struct InvItem;

class DoubleClickCatch : public Behaviour {
 public:
  // Scene setting: how long the second click may take, in seconds of real time.
  float updateInterval = 0.05f;

  // The item of the first click, when it was made (real time since start-up), and whether its
  // second click is still awaited.
  InvItem* currentItem = nullptr;
  double lastInterval = 0;
  bool checkForDouble = false;

  // The framework's inventory-interaction event.
  void OnInventoryInteract(InvItem& item, int iconID);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Subscription inventoryInteract_;
  // The framework handles a click before the components' update, so the press that opened the
  // window is still "pressed this frame" when Update looks; it must not count as the second.
  std::int64_t firstClickFrame_ = -1;
};

}  // namespace quillow

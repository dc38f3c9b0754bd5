/*
 * Turns two quick clicks on one particular inventory item into an immediate use of it. The
 * interaction event records the first click and opens a short window in real time; Update then
 * either lets the window expire or takes the next left press as the second click and uses the
 * item.
 */
#include "game/input/DoubleClickCatch.h"

#include "platform/core/Dbug.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/input/InputManager.h"

namespace quillow {

void DoubleClickCatch::Awake() {
  // The handler captures this, so OnDestroy has to drop the subscription.
  inventoryInteract_ = GetWorld().Get<Framework>().Events().InventoryInteract.Subscribe(
      [this](InvItem& item, int iconID) { OnInventoryInteract(item, iconID); });
}

void DoubleClickCatch::OnDestroy() { inventoryInteract_.Reset(); }

void DoubleClickCatch::OnInventoryInteract(InvItem& item, int /*iconID*/) {
  if (item.label != "LeaveRight") return;
  Dbug::LogGreen("Item: " + item.label);
  const GameClock& clock = GetWorld().Clock();
  // The second click on the item raises this event too, before Update sees the press: it must
  // not open a new window over the one it closes.
  const bool secondClick = checkForDouble && currentItem == &item && clock.FrameCount() != firstClickFrame_ &&
                           lastInterval + updateInterval > clock.RealtimeSinceStartup();
  if (secondClick) return;
  // A click that comes after the window has run out lands here too and counts as a new first
  // click.
  currentItem = &item;
  checkForDouble = true;
  lastInterval = clock.RealtimeSinceStartup();
  firstClickFrame_ = clock.FrameCount();
}

void DoubleClickCatch::Update() {
  if (!checkForDouble) return;
  World& world = GetWorld();
  // With the default 0.05, a first click at 10.00 s expires at about 10.05 s.
  if (lastInterval + updateInterval <= world.Clock().RealtimeSinceStartup()) {
    Dbug::LogOrange("Reset double click");
    currentItem = nullptr;
    checkForDouble = false;
    return;
  }
  if (world.Clock().FrameCount() == firstClickFrame_) return;
  if (currentItem && world.Get<InputManager>().GetMouseButtonDown(0)) {
    Dbug::LogGreen("Second Click Item: " + currentItem->label);
    // The reference is taken before the state is cleared, so the pending click is already spent
    // when Use runs.
    InvItem& item = *currentItem;
    currentItem = nullptr;
    checkForDouble = false;
    world.Get<Framework>().Inventory().Use(item, -1);
  }
}

}  // namespace quillow

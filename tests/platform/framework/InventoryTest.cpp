/*
 * Follows inventory items from their definition through carrying and selecting to interaction,
 * both by direct calls and by clicks on an inventory box. An item has to be defined before it can
 * be added. Listen must be called before the interactions a test wants to see; it notes each event
 * as the item's label and icon number, while the recording lists write to the separate trail.
 * Comparing the two shows which calls raise an event and which run a list.
 */
#include <gtest/gtest.h>

#include "tests/platform/framework/FrameworkTestSupport.h"
#include "tests/support/InputDriver.h"

namespace quillow {
namespace {

class FrameworkInventoryTest : public testing::FrameworkFixture {
 protected:
  testing::InputDriver input{*this};
  std::vector<std::string> interactions;
  Subscription subscription;

  // The subscription is kept in a member so that it outlives this call.
  void Listen() {
    subscription = fw().Events().InventoryInteract.Subscribe(
        [this](InvItem& item, int icon) { interactions.push_back(item.label + " " + std::to_string(icon)); });
  }
};

TEST_F(FrameworkInventoryTest, InteractingRaisesTheEventThenSelectsOrRunsTheIconsInteraction) {
  Listen();
  InvItem& leave = fw().Inventory().DefineItem(1, "LeaveRight");
  leave.useActionList = RecordingList("use");
  leave.interactions[2] = RecordingList("examine");
  fw().Inventory().Add(1);

  fw().Inventory().Interact(leave);
  // Without an icon the item is only selected. Its use list does not run, and the event carries -1
  // as the icon.
  EXPECT_EQ(fw().Inventory().SelectedItem(), &leave);
  EXPECT_TRUE(trail->empty());
  fw().Inventory().Interact(leave, 2);
  // The event is raised before the lookup matters, so three interactions are noted although only
  // icon 2 has a list to run.
  fw().Inventory().Interact(leave, 5);  // no interaction for that icon
  EXPECT_EQ(interactions, (std::vector<std::string>{"LeaveRight -1", "LeaveRight 2", "LeaveRight 5"}));
  EXPECT_EQ(*trail, std::vector<std::string>{"examine"});

  fw().Inventory().Use(leave);
  EXPECT_EQ(*trail, (std::vector<std::string>{"examine", "use"}));
  EXPECT_EQ(interactions.size(), 3u) << "using directly raises no event";
}

TEST_F(FrameworkInventoryTest, TheCarriedListHoldsDefinedItemsOnceAndMayBeEmptiedAtOnce) {
  fw().Inventory().DefineItem(1, "Key");
  fw().Inventory().DefineItem(2, "Map");
  // Defining id 1 again returns the existing item and keeps its label, which is why it is still
  // found as "Key".
  EXPECT_EQ(&fw().Inventory().DefineItem(1, "Other"), fw().Inventory().GetItem("Key"));
  EXPECT_TRUE(fw().Inventory().Add(1));
  EXPECT_FALSE(fw().Inventory().Add(1));
  // Refused because no item 9 was defined, whereas the second add of item 1 is refused as a
  // duplicate.
  EXPECT_FALSE(fw().Inventory().Add(9));
  EXPECT_TRUE(fw().Inventory().Add(2));
  fw().Inventory().SetSelectedItem(fw().Inventory().GetItem(2));
  EXPECT_TRUE(fw().Inventory().Remove(2));
  EXPECT_EQ(fw().Inventory().SelectedItem(), nullptr);
  EXPECT_TRUE(fw().Inventory().IsCarrying(1));
  // The list is handed out for changing, so clearing it empties the inventory directly.
  fw().Inventory().PlayerItems().clear();
  EXPECT_FALSE(fw().Inventory().IsCarrying(1));
  EXPECT_NE(fw().Inventory().GetItem(1), nullptr) << "the item itself stays defined";
}

TEST_F(FrameworkInventoryTest, ClickingASlotOfAnInventoryBoxInteractsWithThatItem) {
  Listen();
  fw().Inventory().DefineItem(1, "Key");
  fw().Inventory().DefineItem(2, "LeaveRight");
  fw().Inventory().Add(1);
  fw().Inventory().Add(2);
  Menu& menu = fw().Menus().CreateMenu("Inventory");
  menu.manualSize = {100, 100};
  MenuElement& box = menu.AddElement("Items");
  box.kind = MenuElementKind::InventoryBox;
  box.slotSize = {10, 10};  // 192 × 108 pixels a slot, from the top-left corner
  box.columns = 4;
  menu.TurnOn(false);

  // Pixel y counts from the bottom, so 1080 - 50 lies 50 pixels below the top edge. The x of 242
  // falls in the second slot, 192..384.
  input.Click({192 + 50, 1080 - 50});      // second slot
  // The x of 434 falls in the third slot, 384..576. Only two items are carried, so the click must
  // raise nothing.
  input.Click({192 * 2 + 50, 1080 - 50});  // third slot: empty
  EXPECT_EQ(interactions, std::vector<std::string>{"LeaveRight -1"});
}

}  // namespace
}  // namespace quillow

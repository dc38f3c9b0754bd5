// Double clicks on the "LeaveRight" item, clicked with the mouse in the framework's inventory bar.
#include <gtest/gtest.h>

#include <memory>

#include "game/input/DoubleClickCatch.h"
#include "platform/framework/Framework.h"
#include "tests/game/input/InputTestSupport.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// An inventory bar with two carried items, "LeaveRight" in the first slot and "Key" in the
// second, and the catcher in the scene. Frames are 1/60 s.
class DoubleClickCatchTest : public testing::WorldFixture {
 protected:
  void SetUp() override { Build(); }

  // A call makes new counters before the scene loads, so a test that rebuilds its world counts
  // from zero. The default window of 0.05 s is three frames at 1/60 s, which a press two frames
  // after the first one falls inside.
  void Build(float window = 0.05f) {
    leaveRuns = std::make_shared<int>(0);
    keyRuns = std::make_shared<int>(0);
    LoadScene("Corridor", [this, window](World& w) {
      Framework& framework = w.Get<Framework>();
      InvItem& leave = framework.Inventory().DefineItem(1, "LeaveRight");
      leave.useActionList = testing::CountingList("Leave", leaveRuns);
      InvItem& key = framework.Inventory().DefineItem(2, "Key");
      key.useActionList = testing::CountingList("Key", keyRuns);
      framework.Inventory().Add(1);
      framework.Inventory().Add(2);

      Menu& bar = framework.Menus().CreateMenu("InventoryBar");
      bar.sizeType = MenuSizeType::AbsolutePixels;
      bar.manualSize = {400, 200};
      MenuElement& box = bar.AddElement("Items");
      box.kind = MenuElementKind::InventoryBox;
      box.columns = 2;
      box.slotSize = {10, 10};
      bar.TurnOn(false);
      // The rectangle is read once the bar is on. Two columns share its width, so their centres
      // lie at a quarter and three quarters of it, and both share the half-height line.
      const Rect slots = box.ScreenRect();
      leaveSlot = {slots.x + slots.width * 0.25f, slots.y + slots.height * 0.5f};
      keySlot = {slots.x + slots.width * 0.75f, slots.y + slots.height * 0.5f};

      catcher = &w.CreateObject("Catcher").AddComponent<DoubleClickCatch>();
      catcher->updateInterval = window;
    });
    input.StepFrames(1);
  }

  Framework& fw() { return world().Get<Framework>(); }

  testing::InputDriver input{*this};
  Ref<DoubleClickCatch> catcher;
  Vector2 leaveSlot{0, 0}, keySlot{0, 0};
  // The test and the actions inside the lists hold the same counters, so a run shows here as soon
  // as the action has added one.
  std::shared_ptr<int> leaveRuns, keyRuns;
};

TEST_F(DoubleClickCatchTest, AQuickSecondClickUsesTheItemOnce) {
  input.Click(leaveSlot);
  EXPECT_TRUE(LogContains("<color=green>Item: LeaveRight</color>"));
  EXPECT_EQ(*leaveRuns, 0) << "the press that opened the window is not its second click";
  EXPECT_TRUE(catcher->checkForDouble);

  input.PressMouse(leaveSlot);  // two frames (1/30 s) after the first press
  EXPECT_EQ(*leaveRuns, 1);
  EXPECT_TRUE(LogContains("<color=green>Second Click Item: LeaveRight</color>"));
  EXPECT_FALSE(catcher->checkForDouble);
  EXPECT_EQ(catcher->currentItem, nullptr);
  input.ReleaseMouse();
  // Ten frames are about 0.17 s, more than three windows, so a reset left pending by the second
  // click would have shown up in the log by now.
  input.StepFrames(10);
  EXPECT_EQ(*leaveRuns, 1);
  EXPECT_FALSE(LogContains("Reset double click"));
}

TEST_F(DoubleClickCatchTest, TheWindowIsMeasuredInRealTime) {
  struct Case {
    float window;
    int framesBetweenPresses;
    bool used;
  };
  const Case cases[] = {
      {0.05f, 2, true},
      {0.05f, 6, false},  // 0.1 s: too late for the default window
      {0.2f, 6, true},
      {0.2f, 15, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.framesBetweenPresses << " frames with a window of " << c.window << " s");
    // The exact log counts below need a new world for each case; a reset logged by the 6-frame
    // case would otherwise spoil the zero expected in the next one.
    NewWorld();
    Build(c.window);
    world().Clock().SetTimeScale(0);  // a paused game does not stretch the window
    input.Click(leaveSlot);
    // Click has already spent two frames, one for the press and one for the release. For 6 frames
    // between presses this steps 4 more, giving 6/60 = 0.1 s; a case therefore needs at least 2.
    input.StepFrames(c.framesBetweenPresses - 2);
    input.PressMouse(leaveSlot);
    EXPECT_EQ(*leaveRuns, c.used ? 1 : 0);
    // A late press finds one expired window, hence one reset. The window it opens itself has not
    // run out yet and adds no second line.
    EXPECT_EQ(LogCount("<color=orange>Reset double click</color>"), c.used ? 0u : 1u);
    if (!c.used) {
      EXPECT_TRUE(catcher->checkForDouble) << "the late click opens a window of its own";
    }
  }
}

TEST_F(DoubleClickCatchTest, OtherItemsNeverOpenTheWindow) {
  input.Click(keySlot);
  // This press comes two frames after the first, well inside the default window, so only the
  // choice of item can keep the catcher quiet.
  input.PressMouse(keySlot);
  EXPECT_FALSE(catcher->checkForDouble);
  EXPECT_EQ(*keyRuns, 0);
  EXPECT_FALSE(LogContains("Item: "));
}

TEST_F(DoubleClickCatchTest, AnyQuickSecondClickCountsNotOnlyOneOnTheItem) {
  input.Click(leaveSlot);
  // The point is fixed and not taken from a slot. While the window is open the catcher asks only
  // for a press, and runs the list of the item it remembered.
  input.PressMouse({5, 5});
  EXPECT_EQ(*leaveRuns, 1);
}

TEST_F(DoubleClickCatchTest, ADestroyedCatcherStopsListening) {
  // The count of one beforehand shows that the zero below comes from the destruction and not from
  // a catcher that had never subscribed.
  EXPECT_EQ(fw().Events().InventoryInteract.SubscriberCount(), 1u);
  world().Destroy(catcher->GetGameObject());
  input.StepFrames(1);
  EXPECT_EQ(fw().Events().InventoryInteract.SubscriberCount(), 0u);
  input.Click(leaveSlot);  // raises the event with nobody there
  input.PressMouse(leaveSlot);
  EXPECT_EQ(*leaveRuns, 0);
  EXPECT_FALSE(LogContains("Item: LeaveRight"));
}

}  // namespace
}  // namespace quillow

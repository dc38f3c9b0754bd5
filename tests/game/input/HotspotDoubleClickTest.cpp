// Double taps on an exit hotspot, tapped on the touch screen frame by frame.
#include <gtest/gtest.h>

#include <memory>

#include "game/input/HotspotDoubleClick.h"
#include "platform/framework/Framework.h"
#include "platform/framework/actions/ActionWait.h"
#include "tests/game/input/InputTestSupport.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

using testing::CountAction;

// A room with the input module, the player, and an exit hotspot in the lower left of the screen
// whose walk-to point lies at the far side. Frames are 10 ms long.
class HotspotDoubleClickTest : public testing::WorldFixture {
 protected:
  static constexpr Vector2 EXIT_POINT{200, 200};

  void SetUp() override { Build(); }

  void Build(int warmUpFrames = 150) {
    LoadScene("Hall", [this](World& w) {
      w.Get<Framework>();  // the framework runs from the start of the game
      testing::AddInputModule(w);
      GameObject& player = w.CreateObject("Player");
      player.AddComponent<Character>().isPlayer = true;

      doubleClick = MakeList(w, "DoubleClickList", doubleClickRuns);
      interaction = MakeList(w, "InteractionList", interactionRuns);
      GameObject& exit = w.CreateObject("Exit");
      Hotspot& hotspot = exit.AddComponent<Hotspot>();
      hotspot.label = "Door";
      hotspot.screenArea = {100, 100, 200, 200};
      hotspot.hasWalkToPoint = true;
      hotspot.walkToPoint = {20, 0, 0};
      HotspotDoubleClick& component = exit.AddComponent<HotspotDoubleClick>();
      component.ExecuteOnDoubleClick = doubleClick;
      component.ExecuteOnDoubleClickInteraction = interaction;
      watcher = &component;
    });
    host().SetFrameSeconds(0.01f);
    // Well away from the start of the run unless a test asks otherwise.
    StepFrames(warmUpFrames);
  }

  Ref<ActionList> MakeList(World& w, const char* name, std::shared_ptr<int>& runs) {
    runs = std::make_shared<int>(0);
    ActionList& list = w.CreateObject(name).AddComponent<ActionList>();
    list.actionListType = ActionListType::RunInBackground;
    list.Add<CountAction>(runs);
    return &list;
  }

  // A tap, then the second tap beginning `gap` seconds after the first one ended.
  void DoubleTap(double gap) {
    input.TouchBegin(EXIT_POINT);
    input.TouchEnd();
    const int framesBetween = static_cast<int>(gap / 0.01 + 0.5) - 1;
    StepFrames(framesBetween);
    input.TouchBegin(EXIT_POINT);
    input.TouchEnd();
  }

  Framework& fw() { return world().Get<Framework>(); }

  testing::InputDriver input{*this};
  Ref<HotspotDoubleClick> watcher;
  Ref<ActionList> doubleClick, interaction;
  std::shared_ptr<int> doubleClickRuns, interactionRuns;
};

TEST_F(HotspotDoubleClickTest, ASecondTapRunsTheDoubleClickListOnlyWithinItsWindow) {
  struct Case {
    double gap;
    int runs;
  };
  const Case cases[] = {{0.3, 1}, {0.9, 1}, {1.2, 0}, {0.03, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.gap << " s between the taps");
    NewWorld();
    Build();
    DoubleTap(c.gap);
    EXPECT_EQ(*doubleClickRuns, c.runs);
    EXPECT_EQ(*interactionRuns, 0) << "the interaction list stands in only when the first is not set";
  }
}

TEST_F(HotspotDoubleClickTest, TheFirstTapOfARunIsNeverTheSecondHalfOfADoubleTap) {
  for (const int framesIn : {10, 50, 90}) {
    SCOPED_TRACE(::testing::Message() << "a tap " << framesIn * 0.01 << " s into the run");
    NewWorld();
    Build(framesIn);
    input.TouchBegin(EXIT_POINT);
    input.TouchEnd();
    EXPECT_EQ(*doubleClickRuns, 0);
    // A real second tap soon after still counts.
    StepFrames(29);
    input.TouchBegin(EXIT_POINT);
    input.TouchEnd();
    EXPECT_EQ(*doubleClickRuns, 1);
  }
}

TEST_F(HotspotDoubleClickTest, TheDoubleTapStopsTheWalkToTheHotspot) {
  input.TouchBegin(EXIT_POINT);
  input.TouchEnd();
  ASSERT_TRUE(fw().Hotspots().IsWalkingToHotspot()) << "the first tap sends the player to the door";
  StepFrames(20);
  input.TouchBegin(EXIT_POINT);
  EXPECT_FALSE(fw().Hotspots().IsWalkingToHotspot());
  EXPECT_FALSE(fw().Player()->IsMovingAlongPath());
  EXPECT_EQ(*doubleClickRuns, 1);
}

TEST_F(HotspotDoubleClickTest, ADoubleTapOverAMenuDoesNothingExtra) {
  Menu& menu = fw().Menus().CreateMenu("Pause");
  menu.sizeType = MenuSizeType::AbsolutePixels;
  menu.manualSize = {300, 300};
  menu.SetCentre({10, 80});  // over the exit, in percent from the top left
  menu.TurnOn(false);
  ASSERT_TRUE(menu.ScreenRect().Contains(EXIT_POINT));
  DoubleTap(0.3);
  EXPECT_EQ(*doubleClickRuns, 0);
}

TEST_F(HotspotDoubleClickTest, WithoutTheFirstListTheInteractionRunsAndBlocksTapsWhileRunning) {
  watcher->ExecuteOnDoubleClick = nullptr;
  watcher->debug = true;
  // The interaction list waits long enough to be still running at the next double tap.
  interaction->Add<ActionWait>(5.0f);
  DoubleTap(0.3);
  EXPECT_EQ(*interactionRuns, 1);
  EXPECT_TRUE(LogContains("TakeExit"));
  EXPECT_TRUE(LogContains("ExecuteOnDoubleClickInteraction"));

  DoubleTap(0.3);
  EXPECT_EQ(*interactionRuns, 1);
  EXPECT_TRUE(LogContains("actionlist is running, cancel click detection"));
}

TEST_F(HotspotDoubleClickTest, DebugLinesOnlyWhenAskedFor) {
  DoubleTap(0.3);
  EXPECT_EQ(*doubleClickRuns, 1);
  EXPECT_FALSE(LogContains("TakeExit"));
  watcher->debug = true;
  StepFrames(150);
  DoubleTap(0.3);
  EXPECT_EQ(*doubleClickRuns, 2);
  EXPECT_TRUE(LogContains("TakeExit"));
  EXPECT_EQ(LogCount("ExecuteOnDoubleClick"), 1u);
}

TEST_F(HotspotDoubleClickTest, NothingHappensWithTheHotspotSwitchedOffOrMissing) {
  struct Case {
    const char* label;
    bool removeHotspot;
  };
  for (const Case& c : {Case{"hotspot disabled", false}, Case{"no hotspot on the object", true}}) {
    SCOPED_TRACE(c.label);
    NewWorld();
    LoadScene("Hall", [&](World& w) {
      doubleClick = MakeList(w, "DoubleClickList", doubleClickRuns);
      GameObject& exit = w.CreateObject("Exit");
      if (!c.removeHotspot) {
        Hotspot& hotspot = exit.AddComponent<Hotspot>();
        hotspot.screenArea = {100, 100, 200, 200};
        hotspot.SetEnabled(false);
      }
      exit.AddComponent<HotspotDoubleClick>().ExecuteOnDoubleClick = doubleClick;
    });
    host().SetFrameSeconds(0.01f);
    StepFrames(150);
    DoubleTap(0.3);
    EXPECT_EQ(*doubleClickRuns, 0);
  }
}

}  // namespace
}  // namespace quillow

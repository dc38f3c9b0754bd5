/*
 * Drives simulated mouse, touch, key and gamepad input at rectangular door hotspots and checks
 * which hotspot is active and whether its action list ran. BuildRoom makes a room with one door
 * and one player, the input driver delivers an event, and the trail shared with the recording
 * lists tells what ran and in what order. Settings are changed after the room is built and before
 * the input they are meant to affect. The trail belongs to the fixture and not to the world, so a
 * test that builds several rooms has to clear it between them.
 */
#include <gtest/gtest.h>

#include "platform/input/GamepadLayout.h"
#include "tests/platform/framework/FrameworkTestSupport.h"
#include "tests/support/InputDriver.h"

namespace quillow {
namespace {

class FrameworkHotspotTest : public testing::FrameworkFixture {
 protected:
  testing::InputDriver input{*this};
  // Points into the world of the latest room. It is stale once that world or room is replaced,
  // until it is set again.
  Hotspot* door = nullptr;
  Character* player = nullptr;

  // A door hotspot over (800..1000, 400..600) whose use records "door"; a player at the origin.
  void BuildRoom(bool walkTo = false) {
    // The result is dropped: the call is made so that the framework has been fetched from the
    // world before the scene's objects are created.
    fw();
    LoadScene("Room", [&](World& w) {
      door = &w.CreateObject("Door").AddComponent<Hotspot>();
      // The last two numbers are a width and a height. The point (900, 500) that the tests click
      // is the middle of this area.
      door->screenArea = {800, 400, 200, 200};
      door->useActionList = RecordingList("door");
      door->hasWalkToPoint = walkTo;
      door->walkToPoint = {1, 0, 0};
      player = &w.CreateObject("Player").AddComponent<Character>();
      player->isPlayer = true;
    });
  }
};

TEST_F(FrameworkHotspotTest, TheCursorOverAHotspotMakesItActiveAndItStaysTheLastOne) {
  BuildRoom();
  input.MoveMouse({900, 500});
  EXPECT_TRUE(fw().Hotspots().IsCursorOverHotspot());
  EXPECT_EQ(fw().Hotspots().ActiveHotspot(), door);
  input.MoveMouse({100, 100});
  EXPECT_FALSE(fw().Hotspots().IsCursorOverHotspot());
  EXPECT_EQ(fw().Hotspots().ActiveHotspot(), nullptr);
  // Leaving the hotspot clears the active one but not the last one, so the combined query falls
  // back to the door.
  EXPECT_EQ(fw().Hotspots().LastHotspot(), door);
  EXPECT_EQ(fw().Hotspots().LastOrActiveHotspot(), door);
}

TEST_F(FrameworkHotspotTest, ADisabledHotspotIsNotThere) {
  BuildRoom();
  door->SetEnabled(false);
  // The click lands in the middle of the door's area, so only the disabled state can keep the
  // trail empty.
  input.Click({900, 500});
  EXPECT_EQ(fw().Hotspots().ActiveHotspot(), nullptr);
  EXPECT_TRUE(trail->empty());
}

// The hotspots are kept in a list between frames; it must follow hotspots that come, go, wake
// and sleep, and keep the scene's order: of two under the cursor the later one counts.
TEST_F(FrameworkHotspotTest, HotspotsComingAndGoingAreFoundInSceneOrder) {
  GameObject* early = nullptr;
  fw();
  LoadScene("Room", [&](World& w) {
    // Created first but still without a hotspot. This lets the test add a hotspot later to an
    // object that stands earlier in the scene, which tells scene order from the order in which the
    // components were added.
    early = &w.CreateObject("Early");
    door = &w.CreateObject("Door").AddComponent<Hotspot>();
    door->screenArea = {800, 400, 200, 200};
  });
  input.MoveMouse({900, 500});
  EXPECT_EQ(fw().Hotspots().ActiveHotspot(), door);
  Hotspot& before = early->AddComponent<Hotspot>();
  before.screenArea = door->screenArea;
  // The mouse goes one pixel further for each check, so each answer follows fresh input. All
  // points from 900 to 906 stay inside the shared area.
  input.MoveMouse({901, 500});
  EXPECT_EQ(fw().Hotspots().ActiveHotspot(), door) << "the door comes later in the scene";
  Hotspot& after = world().CreateObject("Late").AddComponent<Hotspot>();
  after.screenArea = door->screenArea;
  input.MoveMouse({902, 500});
  EXPECT_EQ(fw().Hotspots().ActiveHotspot(), &after);
  world().Destroy(after);
  // Two moves follow the destruction where the other steps have one, so the test does not demand
  // that the hotspot is gone at the first.
  input.MoveMouse({903, 500});
  input.MoveMouse({904, 500});
  EXPECT_EQ(fw().Hotspots().ActiveHotspot(), door);
  // This switches off the whole object rather than the component. With the late hotspot destroyed,
  // the early one is the only one left under the cursor.
  door->GetGameObject().SetActive(false);
  input.MoveMouse({905, 500});
  EXPECT_EQ(fw().Hotspots().ActiveHotspot(), &before);
  door->GetGameObject().SetActive(true);
  input.MoveMouse({906, 500});
  EXPECT_EQ(fw().Hotspots().ActiveHotspot(), door);
}

TEST_F(FrameworkHotspotTest, AClickOnAHotspotRunsItsUseInteraction) {
  BuildRoom();
  input.Click({100, 100});
  EXPECT_TRUE(trail->empty());
  input.Click({900, 500});
  EXPECT_EQ(*trail, std::vector<std::string>{"door"});
}

TEST_F(FrameworkHotspotTest, AHotspotWithAWalkToPointRunsOnceThePlayerHasArrived) {
  BuildRoom(true);
  input.Click({900, 500});
  // The click only starts the walk; the interaction waits for the arrival, so the trail is still
  // empty here.
  EXPECT_TRUE(fw().Hotspots().IsWalkingToHotspot());
  EXPECT_TRUE(trail->empty());
  StepSeconds(1.0);  // 1 unit at 2 units a second
  EXPECT_FALSE(fw().Hotspots().IsWalkingToHotspot());
  EXPECT_EQ(*trail, std::vector<std::string>{"door"});
}

TEST_F(FrameworkHotspotTest, StoppingTheWalkToAHotspotDropsItsInteraction) {
  BuildRoom(true);
  input.Click({900, 500});
  // At 2 units a second the player covers about 0.4 of the 1 unit. The last check, x below 0.5
  // after another second, therefore shows that he really stopped.
  StepSeconds(0.2);
  fw().Hotspots().StopWalkingToHotspot();
  EXPECT_FALSE(player->IsMovingAlongPath());
  StepSeconds(1.0);
  EXPECT_TRUE(trail->empty());
  EXPECT_LT(player->Position().x, 0.5f);
}

TEST_F(FrameworkHotspotTest, OnATouchScreenWithDoubleTapTheFirstTapOnlySelects) {
  for (bool doubleTap : {true, false}) {
    // The second round would otherwise start with the entry left by the first, and its counts
    // would be one too high.
    trail->clear();
    BuildRoom();
    fw().Settings().inputMethod = InputMethod::TouchScreen;
    fw().Settings().doubleTapHotspots = doubleTap;
    input.Tap({900, 500});
    EXPECT_EQ(trail->size(), doubleTap ? 0u : 1u);
    input.Tap({900, 500});
    EXPECT_EQ(trail->size(), doubleTap ? 1u : 2u);
  }
}

// The cursor of a touch screen is the first finger, so only that finger clicks; another finger
// tapping elsewhere must not click where the first one rests.
TEST_F(FrameworkHotspotTest, OnATouchScreenOnlyTheFingerTheCursorFollowsClicks) {
  struct Case {
    const char* label;
    bool simulateMouse;
  };
  for (const Case& c : {Case{"touches also drive the mouse", true}, Case{"touches alone", false}}) {
    SCOPED_TRACE(c.label);
    // A fresh world gives each case its own input state and settings. It has to come before
    // BuildRoom, whose objects live in that world.
    NewWorld();
    trail->clear();
    BuildRoom();
    input.Manager().SetSimulateMouseWithTouches(c.simulateMouse);
    fw().Settings().inputMethod = InputMethod::TouchScreen;
    fw().Settings().doubleTapHotspots = false;
    // Finger 0 stays down until TouchEnd, so the cursor rests on the door while the other fingers
    // tap.
    input.TouchBegin({900, 500}, 0);
    EXPECT_EQ(trail->size(), 1u) << "the first finger on the door uses it";
    // Both of these taps lie outside the door. A second entry in the trail would mean that a tap
    // was counted at the resting finger's place instead of its own.
    input.Tap({100, 100}, 1);
    input.Tap({150, 120}, 2);
    EXPECT_EQ(trail->size(), 1u) << "taps beside the resting finger do not use the door again";
    input.TouchEnd(0);
    // With finger 0 lifted, finger 1 is the first finger down and the cursor follows it, so its
    // tap counts and the total goes from 1 to 2.
    input.Tap({900, 500}, 1);
    EXPECT_EQ(trail->size(), 2u);
  }
}

TEST_F(FrameworkHotspotTest, AClickOnAMenuNeverReachesTheHotspotBehindIt) {
  BuildRoom();
  Menu& menu = fw().Menus().CreateMenu("Keepables");
  menu.manualSize = {100, 100};
  MenuElement& button = menu.AddElement("Inventory");
  button.kind = MenuElementKind::Button;
  // Percentages of the 1920 by 1080 screen, as the menu fills it: the button covers 768..1152
  // across and 432..648 up. So (960, 540) is on the button, while (850, 420) is 12 pixels below it
  // and still over the door.
  button.relativePosition = {40, 40};
  button.slotSize = {20, 20};
  button.clickActionList = RecordingList("menu button");
  menu.TurnOn(false);

  input.Click({960, 540});  // over the button and the door
  EXPECT_EQ(*trail, std::vector<std::string>{"menu button"});
  input.Click({850, 420});  // over the menu and the door, beside the button
  EXPECT_EQ(*trail, std::vector<std::string>{"menu button"});

  // The menu itself is not turned off. Switching off the menu system is enough to let the click
  // through to the door.
  fw().Menus().SetMenuSystemOn(false);
  input.Click({960, 540});
  EXPECT_EQ(*trail, (std::vector<std::string>{"menu button", "door"}));
}

TEST_F(FrameworkHotspotTest, ClicksDoNothingDuringACutsceneOrWithTheInputSystemOff) {
  BuildRoom();
  auto cutscene = std::make_shared<ActionListAsset>("Cutscene");
  cutscene->Add<ActionWait>(0.5f);
  fw().ActionLists().Run(cutscene);
  input.Click({900, 500});
  EXPECT_TRUE(trail->empty());
  // Lets the wait run out, so that the cutscene cannot be what blocks the next clicks.
  StepSeconds(0.5);

  fw().Input().SetInputSystemOn(false);
  input.Click({900, 500});
  EXPECT_TRUE(trail->empty());
  // The cursor lies at the door's middle, yet with input off it counts as over nothing.
  EXPECT_FALSE(fw().Hotspots().IsCursorOverHotspot());
  fw().Input().SetInputSystemOn(true);
  input.Click({900, 500});
  EXPECT_EQ(*trail, std::vector<std::string>{"door"});
}

TEST_F(FrameworkHotspotTest, ASimulatedInteractionPressClicksAtTheGamepadCursorOnTheNextFrame) {
  BuildRoom();
  fw().Settings().inputMethod = InputMethod::KeyboardOrController;
  // With this input method the click is placed by the gamepad cursor, so no mouse is moved in this
  // test.
  fw().Cursor().SetGamepadCursorPosition({900, 500});
  fw().Input().SimulateInputButton("InteractionA");
  EXPECT_TRUE(trail->empty());
  StepFrames(1);
  EXPECT_EQ(*trail, std::vector<std::string>{"door"});
  StepFrames(1);
  EXPECT_EQ(trail->size(), 1u) << "a simulated press lasts one frame";
}

TEST_F(FrameworkHotspotTest, InstalledButtonHooksAnswerInPlaceOfTheInputManager) {
  struct Case {
    const char* name;
    int hook;  // 0 none, 1 always no, 2 yes for "InteractionA"
    bool pressPadButton;
    bool clicks;
  };
  // The same pad press clicks without a hook and is ignored when the hook says no. In the third
  // case the hook alone causes the click, with no button pressed.
  for (const Case& c :
       {Case{"OwnInput", 0, true, true}, Case{"HookSaysNo", 1, true, false}, Case{"HookSaysYes", 2, false, true}}) {
    trail->clear();
    BuildRoom();
    fw().Settings().inputMethod = InputMethod::KeyboardOrController;
    fw().Cursor().SetGamepadCursorPosition({900, 500});
    std::vector<std::string> asked;
    // The comma operator first notes the name that was asked for and then yields the answer, here
    // false.
    if (c.hook == 1)
      fw().Input().SetButtonDownHook([&](const std::string& name) { return asked.push_back(name), false; });
    if (c.hook == 2)
      fw().Input().SetButtonDownHook(
          [&](const std::string& name) { return asked.push_back(name), name == "InteractionA"; });
    input.ConnectJoystick(1);
    // Without a press a frame still has to pass, or the hook would not be asked.
    if (c.pressPadButton) input.TapJoystickButton(1, GamepadLayout::BUTTON_A);
    else input.StepFrames(1);
    EXPECT_EQ(trail->size(), c.clicks ? 1u : 0u) << c.name;
    // The number of clicks alone does not prove that the hook was consulted: zero clicks would
    // also come from input that was not read at all.
    if (c.hook) {
      EXPECT_NE(std::find(asked.begin(), asked.end(), "InteractionA"), asked.end()) << c.name;
    }
    // The hooks hold a reference to the local list of asked names, so they must be removed before
    // this round of the loop ends.
    fw().Input().ClearHooks();
  }
}

TEST_F(FrameworkHotspotTest, TheFlashButtonLightsUpEveryHotspotThatIsOn) {
  BuildRoom();
  Hotspot* window = nullptr;
  Hotspot* hidden = nullptr;
  {
    // These two join the running world after the scene was loaded, so the flash must also find
    // hotspots that were not there at the start.
    window = &world().CreateObject("Window").AddComponent<Hotspot>();
    hidden = &world().CreateObject("Hidden").AddComponent<Hotspot>();
    hidden->SetEnabled(false);
  }
  input.TapKey("h");
  EXPECT_TRUE(door->IsFlashing());
  EXPECT_TRUE(window->IsFlashing());
  EXPECT_FALSE(hidden->IsFlashing());
  // Long enough for the flash to run out by itself, without a second key press.
  StepSeconds(1.1);
  EXPECT_FALSE(door->IsFlashing());
}

}  // namespace
}  // namespace quillow

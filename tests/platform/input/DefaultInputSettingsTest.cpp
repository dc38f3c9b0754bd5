/*
 * Checks that the default table turns raw pad, key and mouse states into the named axes and
 * buttons that game code asks for. The tests set a raw state on the input manager, step a frame so
 * that it takes effect and read names; cases that share a world let go and step again, so one does
 * not leak into the next. The name lists per controller feed the first two tests, while the others
 * mostly carry their own tables of expected values. The last test swaps the table and then starts
 * a new world, where the default must be back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/DefaultInputSettings.h"
#include "platform/input/GamepadLayout.h"
#include "platform/input/InputManager.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

using G = GamepadLayout;

class DefaultInputSettingsTest : public testing::WorldFixture {
 protected:
  InputManager& input() { return world().Get<InputManager>(); }
  void StepFrame() { StepFrames(1); }
};

// The names each platform's controller reads, its stick names and its button names.
struct ControllerNames {
  const char* controller;
  std::vector<std::string> axes;
  std::vector<std::string> buttons;
  // Xbox reads some of its buttons as axes: name and the side (+1 or -1) past 0.2 that fires.
  std::vector<std::pair<std::string, int>> axisButtons;
};

// The list is built on the first call and shared by reference after that, so callers must not
// expect a fresh copy.
const std::vector<ControllerNames>& Controllers() {
  static const std::vector<ControllerNames> all = {
      {"Android",
       {"Horizontal", "Vertical", "LookStickHorizontal", "LookStickVertical"},
       {"PadSelect", "PadInspect", "PadInventory", "PadMenuShield", "PadHint", "PadMap"},
       {}},
      {"iOS and tvOS",
       {"Horizontal", "Vertical", "LookStickHorizontaliOS", "LookStickVerticaliOS"},
       {"PadSelectiOS", "PadInspectiOS", "PadInventoryiOS", "PadMenuiOS", "PadQuickHideInventoryiOS",
        "PadQuickNextInventoryiOS", "PadQuickPreviousInventoryiOS", "PadQuickExitiOS", "PadHintiOS", "PadMapiOS"},
       {}},
      {"Standard",
       {"Horizontal", "Vertical", "LookStickHorizontal", "LookStickVertical"},
       {"PadSelect", "PadInspect", "PadInventory", "PadMenu", "PadQuickHideInventory", "PadQuickNextInventory",
        "PadQuickPreviousInventory", "PadQuickExit", "PadHint", "PadHint2", "PadMap"},
       {}},
      {"Mac",
       {"HorizontalMac", "VerticalMac", "LookStickHorizontalMac", "LookStickVerticalMac"},
       {"PadSelectMac", "PadInspectMac", "PadInventoryMac", "PadMenuMac", "PadQuickHideInventoryMac",
        "PadQuickNextInventoryMac", "PadQuickPreviousInventoryMac", "PadQuickExitMac", "PadHintMac", "PadHint2Mac",
        "PadMapMac"},
       {}},
      {"Xbox",
       {"Horizontal", "Vertical", "LookStickHorizontalXBox", "LookStickVerticalXBox"},
       {"PadSelect", "PadInspectXBox", "PadInventoryXBox", "PadMenuXBox", "PadQuickExitXBox", "PadHintXBox",
        "PadHint2XBox", "PadMapXBox"},
       {{"PadCommentXBox", +1},
        {"PadQuickNextInventoryXBox", +1},
        {"PadQuickPreviousInventoryXBox", -1},
        {"PadQuickHideInventoryXBox", -1}}},
  };
  return all;
}

TEST_F(DefaultInputSettingsTest, EveryNameTheControllersAndTheFrameworkAskForIsDefined) {
  // These names are in none of the controller lists, so they are given here and the lists are
  // added to them.
  std::vector<std::string> names = {
      "Submit",       "Cancel",       "Mouse X",       "Mouse Y",          "Fire1",
      "InteractionA", "InteractionB", "FlashHotspots", "CursorHorizontal", "CursorVertical"};
  for (const auto& c : Controllers()) {
    names.insert(names.end(), c.axes.begin(), c.axes.end());
    names.insert(names.end(), c.buttons.begin(), c.buttons.end());
    // The side does not matter here, since the name alone has to be defined.
    for (const auto& [name, side] : c.axisButtons) names.push_back(name);
  }
  StepFrame();
  for (const auto& name : names) {
    EXPECT_TRUE(input().Settings().Has(name)) << name;
    // The values are dropped on purpose: both calls are made so that any complaint they log shows
    // up in the check of the log below.
    input().GetButton(name);
    input().GetAxis(name);
  }
  EXPECT_TRUE(world().Log().Entries().empty()) << ::testing::PrintToString(world().Log().Messages());
}

// On one pad, each button does one job for a controller, and every job has a button.
TEST_F(DefaultInputSettingsTest, EachControllerGetsOneJobPerPadButtonAndAButtonForEveryJob) {
  for (const auto& c : Controllers()) {
    SCOPED_TRACE(c.controller);
    // Gathers what fired over all the buttons of this controller, so the end of the loop can look
    // for jobs that no button reached.
    std::vector<std::string> reached;
    // BUTTON_DPAD_RIGHT is the last button tried, so a job bound to a higher number would be
    // reported as unreached.
    for (int button = 0; button <= G::BUTTON_DPAD_RIGHT; ++button) {
      input().SetJoystickButton(1, button, true);
      StepFrame();
      std::vector<std::string> fired;
      for (const auto& name : c.buttons)
        if (input().GetButtonDown(name)) fired.push_back(name);
      for (const auto& [name, side] : c.axisButtons)
        if (input().GetAxis(name) * static_cast<float>(side) > 0.2f) fired.push_back(name);
      // At most one, not exactly one, because a pad button may have no job for this controller.
      EXPECT_LE(fired.size(), 1u) << "button " << button << ": " << ::testing::PrintToString(fired);
      reached.insert(reached.end(), fired.begin(), fired.end());
      input().SetJoystickButton(1, button, false);
      // The release needs a frame of its own, or this button would still count as held when the
      // next one is pressed.
      StepFrame();
    }
    for (const auto& name : c.buttons)
      EXPECT_NE(std::find(reached.begin(), reached.end(), name), reached.end()) << name;
    for (const auto& [name, side] : c.axisButtons)
      EXPECT_NE(std::find(reached.begin(), reached.end(), name), reached.end()) << name;
  }
}

TEST_F(DefaultInputSettingsTest, XboxTriggersPassTheQuickInventoryThresholds) {
  struct Case {
    int axis;
    float raw;
    std::string name;
    float expected;
  };
  // Outside the dead zone the value passes through unscaled, with the left trigger turned
  // negative: 0.5 reads as -0.5. A trigger at 0.05 must read as exactly 0, and the left trigger
  // must not move the name that belongs to the right one.
  const std::vector<Case> cases = {
      {G::AXIS_RIGHT_TRIGGER, 0.5f, "PadQuickNextInventoryXBox", 0.5f},
      {G::AXIS_LEFT_TRIGGER, 0.5f, "PadQuickPreviousInventoryXBox", -0.5f},
      {G::AXIS_LEFT_TRIGGER, 1.0f, "PadQuickPreviousInventoryXBox", -1.0f},
      {G::AXIS_RIGHT_TRIGGER, 0.05f, "PadQuickNextInventoryXBox", 0.0f},  // a trigger at rest
      {G::AXIS_LEFT_TRIGGER, 0.5f, "PadQuickNextInventoryXBox", 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " from axis " + std::to_string(c.axis));
    // The second pad is used, so the names must not be bound to the first pad alone.
    input().SetJoystickAxis(2, c.axis, c.raw);
    StepFrame();
    EXPECT_FLOAT_EQ(input().GetAxis(c.name), c.expected);
    input().SetJoystickAxis(2, c.axis, 0.0f);
    StepFrame();
  }
}

TEST_F(DefaultInputSettingsTest, SticksAndKeysPointTheWayThePlayerMeans) {
  struct Case {
    std::function<void(InputManager&)> push;
    std::vector<std::string> names;
    float expected;
  };
  // The inner function copies axis and raw, because it runs long after this call has returned.
  auto stick = [](int axis, float raw) { return [=](InputManager& in) { in.SetJoystickAxis(1, axis, raw); }; };
  // Only the pointer is copied, so the name has to be a string literal or live as long as the case
  // table.
  auto key = [](const char* name) { return [=](InputManager& in) { in.SetKey(name, true); }; };
  // Small tilts such as 0.1 read as 0, larger ones keep their size: 0.6 stays 0.6, and -0.7 on the
  // right stick's y reads as 0.7. The last case makes sure that the right stick moves neither the
  // walking axis nor the other look axis.
  const std::vector<Case> cases = {
      // pads report y downwards; pushing up must read as +1
      {stick(G::AXIS_LEFT_Y, -1.0f), {"Vertical", "VerticalMac"}, 1.0f},
      {stick(G::AXIS_LEFT_X, 0.6f), {"Horizontal", "HorizontalMac"}, 0.6f},
      {stick(G::AXIS_LEFT_X, 0.1f), {"Horizontal"}, 0.0f},  // resting stick
      {key("w"), {"Vertical", "VerticalMac"}, 1.0f},
      {key("down"), {"Vertical"}, -1.0f},
      {key("a"), {"Horizontal", "HorizontalMac"}, -1.0f},
      {key("right"), {"Horizontal"}, 1.0f},
      {stick(G::AXIS_RIGHT_X, 0.5f),
       {"LookStickHorizontal", "LookStickHorizontaliOS", "LookStickHorizontalMac", "LookStickHorizontalXBox",
        "CursorHorizontal"},
       0.5f},
      {stick(G::AXIS_RIGHT_Y, -0.7f),
       {"LookStickVertical", "LookStickVerticaliOS", "LookStickVerticalMac", "LookStickVerticalXBox", "CursorVertical"},
       0.7f},
      {stick(G::AXIS_RIGHT_X, 0.5f), {"Horizontal", "LookStickVertical"}, 0.0f},
  };
  for (const auto& c : cases) {
    for (const auto& name : c.names) {
      SCOPED_TRACE(name);
      c.push(input());
      StepFrame();
      EXPECT_FLOAT_EQ(input().GetAxis(name), c.expected);
      // A case knows how to push but not how to let go, so everything is released before the next
      // name is tried from rest.
      input().ReleaseAll();
      StepFrame();
    }
  }
}

TEST_F(DefaultInputSettingsTest, DesktopKeysAndMouseReachTheFrameworkAndEngineNames) {
  struct Case {
    // The flag is true to press and false to let go, so one function serves both halves of a case.
    std::function<void(InputManager&, bool)> press;
    std::vector<std::string> fires;
    std::vector<std::string> stays;
  };
  auto key = [](const char* name) { return [=](InputManager& in, bool d) { in.SetKey(name, d); }; };
  auto mouse = [](int b) { return [=](InputManager& in, bool d) { in.SetMouseButton(b, d); }; };
  auto pad = [](int b) { return [=](InputManager& in, bool d) { in.SetJoystickButton(1, b, d); }; };
  // One press may fire several names, as pad button A does with four, and two keys may share one,
  // as return and enter do with Submit. The third list holds the names most easily mixed up with
  // them.
  const std::vector<Case> cases = {
      {mouse(0), {"InteractionA", "Fire1"}, {"InteractionB", "PadSelect", "Submit"}},
      {mouse(1), {"InteractionB", "Fire2"}, {"InteractionA", "PadInspect", "Cancel"}},
      {key("h"), {"FlashHotspots"}, {"PadHint", "InteractionA"}},
      {key("return"), {"Submit"}, {"InteractionA", "Cancel"}},
      {key("enter"), {"Submit"}, {"Cancel"}},
      {key("escape"), {"Cancel"}, {"Submit", "PadMenu"}},
      {key("space"), {"Jump"}, {"FlashHotspots", "InteractionA"}},
      {pad(G::BUTTON_A), {"InteractionA", "Submit", "PadSelect", "PadSelectiOS"}, {"InteractionB", "Cancel"}},
      {pad(G::BUTTON_B), {"InteractionB", "Cancel", "PadInspect"}, {"InteractionA", "Submit"}},
      {pad(G::BUTTON_X), {"FlashHotspots", "PadHint"}, {"InteractionA"}},
  };
  for (const auto& c : cases) {
    // The first name labels the case, so the list of names that fire must not be empty.
    SCOPED_TRACE(c.fires.front());
    c.press(input(), true);
    StepFrame();
    for (const auto& name : c.fires) EXPECT_TRUE(input().GetButtonDown(name)) << name;
    // This asks for held rather than just pressed, so a name that is on for any reason fails the
    // case.
    for (const auto& name : c.stays) EXPECT_FALSE(input().GetButton(name)) << name;
    c.press(input(), false);
    StepFrame();
  }
}

TEST_F(DefaultInputSettingsTest, MouseAxesMeasureThePointersMovement) {
  // Gives the pointer a known place first, so that the next frame measures the move from there.
  input().SetMousePosition({100, 100});
  StepFrame();
  input().SetMousePosition({130, 80});
  input().SetMouseScrollDelta({0, 2});
  StepFrame();
  // A tenth of each unit moved: 130 - 100 = 30 gives 3, 80 - 100 = -20 gives -2, and 2 steps of
  // the wheel give 0.2.
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse Y"), -2.0f);
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse ScrollWheel"), 0.2f);
  // The wheel is not set again, so its movement must last a single frame.
  StepFrame();
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(DefaultInputSettingsTest, ARunCanReplaceTheTableWithoutTouchingAnotherRun) {
  // A separate table, so changing it leaves the manager as it was until SetSettings is called.
  InputSettings custom = DefaultInputSettings();
  // The old entry goes first, and the test stops if there was none, since the new one is meant to
  // take its place.
  ASSERT_TRUE(custom.Remove("PadSelect"));
  InputAxis select;
  select.name = "PadSelect";
  select.positiveButton = "joystick button 14";  // a TV remote's click
  custom.Add(select);
  input().SetSettings(custom);
  input().SetJoystickButton(1, 14, true);
  StepFrame();
  EXPECT_TRUE(input().GetButton("PadSelect"));

  NewWorld();
  input().SetJoystickButton(1, 14, true);
  // Both buttons are held at first, so this alone does not say which one works. Letting go of A
  // while 14 stays down settles it: the name turns off, so 14 has no part in the new world's
  // table.
  input().SetJoystickButton(1, G::BUTTON_A, true);
  StepFrame();
  EXPECT_TRUE(input().GetButton("PadSelect"));
  input().SetJoystickButton(1, G::BUTTON_A, false);
  StepFrame();
  EXPECT_FALSE(input().GetButton("PadSelect"));
}

}  // namespace
}  // namespace quillow

// The input manager: named buttons and axes from their table, undefined names, keys found by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/input/InputManagerTestSupport.h"

namespace quillow {
namespace {

using testing::Buttons;
using testing::InputManagerTest;
using testing::Stick;

// All cases share one table and one world, and each runs in four steps: press, step a frame,
// release, step a frame. Scripted input shows up after a step, so the queries follow StepFrame,
// and the release at the end leaves nothing held for the next case. Cases with held false must
// also show no down and no up.
TEST_F(InputManagerTest, NamedButtonsAnswerFromTheirTable) {
  UseTable({Buttons("Jump", "space"), Buttons("Fire", "left ctrl", "mouse 0"),
            Buttons("Walk", "right", "d", "left", "a"), Buttons("PadOnTwo", "joystick 2 button 3"),
            Buttons("AnyPad", "joystick button 1"), Stick("Tilt", 0, 0.1f)});
  struct Case {
    // The second argument is the new state, so one function serves for both the press and the
    // release of the same control.
    std::function<void(InputManager&, bool)> press;
    std::string button;
    bool held;
  };
  // The name is captured by value because the returned function outlives this call's parameter.
  auto key = [](std::string name) { return [name](InputManager& in, bool down) { in.SetKey(name, down); }; };
  auto joy = [](int j, int b) { return [j, b](InputManager& in, bool down) { in.SetJoystickButton(j, b, down); }; };
  const std::vector<Case> cases = {
      {key("space"), "Jump", true},     {key("space"), "Fire", false},
      {key("left ctrl"), "Fire", true}, {[](InputManager& in, bool down) { in.SetMouseButton(0, down); }, "Fire", true},
      {key("mouse 0"), "Fire", true},   {key("a"), "Walk", true},  // negative buttons hold the button too
      {key("right"), "Walk", true},     {key("w"), "Walk", false},
      {joy(2, 3), "PadOnTwo", true},    {joy(1, 3), "PadOnTwo", false},
      {joy(2, 1), "PadOnTwo", false},   {joy(5, 1), "AnyPad", true},
      {joy(1, 1), "AnyPad", true},      {joy(1, 2), "AnyPad", false},
      {joy(1, 0), "Tilt", false},  // a stick entry has no buttons
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    c.press(input(), true);
    StepFrame();
    // In the first frame after a press a button is both held and down; after the release it is up
    // but no longer held.
    EXPECT_EQ(input().GetButton(c.button), c.held);
    EXPECT_EQ(input().GetButtonDown(c.button), c.held);
    c.press(input(), false);
    StepFrame();
    EXPECT_FALSE(input().GetButton(c.button));
    EXPECT_EQ(input().GetButtonUp(c.button), c.held);
  }
  // Every name asked for is in the table, "Tilt" included: a stick entry answers false to button
  // queries, yet its name still counts as defined.
  EXPECT_FALSE(LogContains("not defined"));
}

// Two entries share the name "Horizontal", one driven by keys and one by a stick, and GetAxis
// answers the value furthest from zero. With "right" held and the stick at -0.6 the candidates are
// 1 and -0.6, so the answer is 1. Keys do not add up: "left" and "a" together still give -1, while
// "left" and "right" cancel to 0. A stick at -0.1 lies inside the 0.2 dead zone and counts as 0.
TEST_F(InputManagerTest, KeyDrivenAxesSnapAndTheStrongestEntryOfANameWins) {
  UseTable({Buttons("Horizontal", "right", "d", "left", "a"), Stick("Horizontal", 0, 0.2f)});
  struct Case {
    std::vector<std::string> keys;
    float stick;
    float expected;
  };
  const std::vector<Case> cases = {
      {{}, 0.0f, 0.0f},
      {{"right"}, 0.0f, 1.0f},
      {{"a"}, 0.0f, -1.0f},
      {{"left", "right"}, 0.0f, 0.0f},
      {{"left", "a"}, 0.0f, -1.0f},
      {{}, 0.6f, 0.6f},
      {{"right"}, -0.6f, 1.0f},
      {{}, -0.1f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys) + " stick " + std::to_string(c.stick));
    for (const auto& k : c.keys) input().SetKey(k, true);
    // The value is set in every case, even when it is 0, so no case depends on the stick position
    // of the one before.
    input().SetJoystickAxis(1, 0, c.stick);
    StepFrame();
    EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), c.expected);
    // The keys have to be let go, and a frame stepped, before the next case presses its own.
    input().ReleaseAll();
    StepFrame();
  }
}

// The raw value is first compared with the dead zone, then scaled and inverted, and the result is
// limited to -1..1. With sensitivity 2, raw 0.3 gives 0.6 and raw 0.7 gives 1.4, cut to 1. With a
// dead zone of 0.5, raw 0.3 gives 0 even though the scaled 0.6 would have passed.
TEST_F(InputManagerTest, JoystickAxesClampAndHonourTheirDeadZone) {
  struct Case {
    InputAxis axis;
    int joystick;
    float raw;
    float expected;
  };
  const std::vector<Case> cases = {
      {Stick("A", 1, 0.2f), 1, 0.1f, 0.0f},
      {Stick("A", 1, 0.2f), 1, -0.19f, 0.0f},
      {Stick("A", 1, 0.2f), 1, 0.2f, 0.2f},  // the edge of the dead zone already counts
      {Stick("A", 1, 0.2f), 1, 0.5f, 0.5f},
      {Stick("A", 1, 0.2f), 3, -0.5f, -0.5f},  // joyNum 0 reads every joystick
      {Stick("A", 1, 0.2f), 1, 1.7f, 1.0f},
      {Stick("A", 1, 0.2f), 1, -3.0f, -1.0f},
      {Stick("A", 1, 0.2f, 0, true), 1, 0.5f, -0.5f},
      {Stick("A", 1, 0.2f, 0, true), 1, -4.0f, 1.0f},
      {Stick("A", 1, 0.0f, 0, false, 2.0f), 1, 0.7f, 1.0f},
      {Stick("A", 1, 0.0f, 0, false, 2.0f), 1, 0.3f, 0.6f},
      {Stick("A", 1, 0.5f, 0, false, 2.0f), 1, 0.3f, 0.0f},  // the dead zone looks at the raw value
      {Stick("A", 1, 0.1f, 2), 2, 0.4f, 0.4f},
      {Stick("A", 1, 0.1f, 2), 1, 0.4f, 0.0f},  // bound to joystick 2 only
      {Stick("A", 4, 0.1f), 1, 0.4f, 0.0f},     // another axis of the same joystick
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("joystick " + std::to_string(c.joystick) + " raw " + std::to_string(c.raw));
    UseTable({c.axis});
    // The value goes to axis 1 whatever the entry says, which is why the entry bound to axis 4
    // reads 0.
    input().SetJoystickAxis(c.joystick, 1, c.raw);
    StepFrame();
    EXPECT_FLOAT_EQ(input().GetAxis("A"), c.expected);
    // The joystick must be centred again: an entry with joyNum 0 reads all of them, so a value
    // left on joystick 3 would leak into the next case.
    input().SetJoystickAxis(c.joystick, 1, 0.0f);
    StepFrame();
    EXPECT_FLOAT_EQ(input().GetAxis("A"), 0.0f);
  }
}

// Deflections are compared by size and the winner keeps its sign. The three values tell the rules
// apart: a sum would give 0, the largest signed value would be 0.5, and the largest deflection is
// -0.8.
TEST_F(InputManagerTest, AnyJoystickAxisAnswersTheLargestDeflection) {
  UseTable({Stick("A", 0, 0.1f)});
  input().SetJoystickAxis(1, 0, 0.3f);
  input().SetJoystickAxis(2, 0, -0.8f);
  input().SetJoystickAxis(3, 0, 0.5f);
  StepFrame();
  EXPECT_FLOAT_EQ(input().GetAxis("A"), -0.8f);
}

// The report is kept per name, not per query or frame: button and axis queries for "Jupm" over
// five frames leave one log entry between them. The quotes in the searched text make it match the
// whole name.
TEST_F(InputManagerTest, AnUndefinedNameAnswersNothingAndIsReportedOnce) {
  UseTable({Buttons("Jump", "space")});
  input().SetKey("space", true);
  for (int frame = 0; frame < 5; ++frame) {
    StepFrame();
    EXPECT_FALSE(input().GetButtonDown("Jupm"));
    EXPECT_FALSE(input().GetButton("Jupm"));
    EXPECT_FALSE(input().GetButtonUp("Jupm"));
    EXPECT_FLOAT_EQ(input().GetAxis("Jupm"), 0.0f);
    EXPECT_FALSE(input().GetKey("spacebar"));
    EXPECT_FALSE(input().GetKeyDown("spacebar"));
  }
  EXPECT_EQ(LogCount("\"Jupm\""), 1u);
  EXPECT_EQ(LogCount("\"spacebar\""), 1u);
  // Another undefined name gets its own report, so the first one does not silence the rest.
  EXPECT_FLOAT_EQ(input().GetAxis("Speed"), 0.0f);
  EXPECT_EQ(LogCount("\"Speed\""), 1u);
  // Space has been held all along, so the defined button still answers after the failed lookups.
  EXPECT_TRUE(input().GetButton("Jump"));
}

TEST_F(InputManagerTest, ANameDroppedFromANewTableIsUndefinedFromThenOn) {
  UseTable({Buttons("Jump", "space"), Buttons("Duck", "c")});
  input().SetKey("space", true);
  StepFrame();
  ASSERT_TRUE(input().GetButton("Jump"));
  // No frame is stepped after this and space is still down, so the button can only turn false
  // because the new table applies to queries at once.
  UseTable({Buttons("Duck", "c")});
  EXPECT_FALSE(input().GetButton("Jump"));
  EXPECT_EQ(LogCount("\"Jump\""), 1u);
}

TEST_F(InputManagerTest, ATableEntryWithAnUnknownKeyIsReportedWhenTheTableIsSet) {
  UseTable({Buttons("Jump", "spcae", "space")});
  // Neither a frame nor a query has run yet, so the report comes from setting the table. The entry
  // stays usable through its other button, as the rest of the test shows.
  EXPECT_EQ(LogCount("\"spcae\""), 1u);
  input().SetKey("space", true);
  StepFrame();
  EXPECT_TRUE(input().GetButton("Jump"));
}

TEST_F(InputManagerTest, KeysAreFoundByTheirNames) {
  struct Case {
    std::string setName;
    std::string queryName;
    bool held;
  };
  // Each case presses one name and asks for another, so held says whether the two mean the same
  // key. A numbered joystick button also answers to the name without a number, but not to another
  // joystick's number.
  const std::vector<Case> cases = {
      {"escape", "escape", true},
      {"left shift", "left shift", true},
      {"left shift", "right shift", false},
      {"Left Shift", "left shift", true},  // names ignore case
      {"b", "B", true},
      {"[5]", "5", false},  // the keypad is a key of its own
      {"joystick 2 button 3", "joystick 2 button 3", true},
      {"joystick 2 button 3", "joystick button 3", true},
      {"joystick 2 button 3", "joystick 1 button 3", false},
      {"joystick 2 button 3", "joystick 2 button 13", false},
      {"joystick 16 button 19", "joystick 16 button 19", true},
      {"joystick button 0", "joystick 1 button 0", true},  // scripted without a number: the first pad
      {"mouse 2", "mouse 2", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setName + " / " + c.queryName);
    // SetKey answers whether it knows the name. A refusal ends the test here, as the checks below
    // would mean nothing without a press.
    ASSERT_TRUE(input().SetKey(c.setName, true));
    StepFrame();
    EXPECT_EQ(input().GetKey(c.queryName), c.held);
    EXPECT_EQ(input().GetKeyDown(c.queryName), c.held);
    input().SetKey(c.setName, false);
    StepFrame();
    EXPECT_EQ(input().GetKeyUp(c.queryName), c.held);
  }
  // This covers the cases that answer false as well: their query names are known keys that just
  // are not held.
  EXPECT_FALSE(LogContains("not a known key"));
}

TEST_F(InputManagerTest, MalformedKeyNamesAreUnknown) {
  // Several names sit one step outside a range: joystick 16 and button 19 are accepted in the test
  // above, while joystick 0, joystick 17 and button 20 are refused here.
  for (const std::string name :
       {"", "shift", "joystick 0 button 1", "joystick 17 button 0", "joystick 1 button 20", "joystick button",
        "joystick 1 button -1", "joystick 1button 2", "mouse 7", "mouse", "mouse 0 ", "f16"}) {
    SCOPED_TRACE("\"" + name + "\"");
    const bool known = name == "mouse 0 ";  // surrounding blanks do not matter
    // Scripting a key and parsing its name must agree on what is known.
    EXPECT_EQ(input().SetKey(name, true), known);
    EXPECT_EQ(InputKey::Parse(name).has_value(), known);
  }
}

}  // namespace
}  // namespace quillow

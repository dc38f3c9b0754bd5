#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/input/InputManager.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

InputAxis Buttons(std::string name, std::string positive, std::string altPositive = "", std::string negative = "",
                  std::string altNegative = "") {
  InputAxis a;
  a.name = std::move(name);
  a.positiveButton = std::move(positive);
  a.altPositiveButton = std::move(altPositive);
  a.negativeButton = std::move(negative);
  a.altNegativeButton = std::move(altNegative);
  return a;
}

InputAxis Stick(std::string name, int axis, float dead, int joyNum = 0, bool invert = false, float sensitivity = 1) {
  InputAxis a;
  a.name = std::move(name);
  a.type = InputAxisType::JoystickAxis;
  a.axis = axis;
  a.dead = dead;
  a.joyNum = joyNum;
  a.invert = invert;
  a.sensitivity = sensitivity;
  return a;
}

// Notes, in every update, what one query answers, so a test sees what game code sees mid-frame.
class QueryRecorder : public Behaviour {
 public:
  std::function<std::string()> query;
  std::vector<std::string> seen;
  void Update() override { seen.push_back(query()); }
};

class InputManagerTest : public testing::WorldFixture {
 protected:
  InputManager& input() { return world().Get<InputManager>(); }
  void StepFrame() { StepFrames(1); }
  void UseTable(std::vector<InputAxis> axes) { input().SetSettings(InputSettings(std::move(axes))); }
  QueryRecorder& Record(std::function<std::string()> query) {
    QueryRecorder* recorder = nullptr;
    LoadScene("Probe", [&](World& w) { recorder = &w.CreateObject("Probe").AddComponent<QueryRecorder>(); });
    recorder->query = std::move(query);
    return *recorder;
  }
};

TEST_F(InputManagerTest, NamedButtonsAnswerFromTheirTable) {
  UseTable({Buttons("Jump", "space"), Buttons("Fire", "left ctrl", "mouse 0"),
            Buttons("Walk", "right", "d", "left", "a"), Buttons("PadOnTwo", "joystick 2 button 3"),
            Buttons("AnyPad", "joystick button 1"), Stick("Tilt", 0, 0.1f)});
  struct Case {
    std::function<void(InputManager&, bool)> press;
    std::string button;
    bool held;
  };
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
    EXPECT_EQ(input().GetButton(c.button), c.held);
    EXPECT_EQ(input().GetButtonDown(c.button), c.held);
    c.press(input(), false);
    StepFrame();
    EXPECT_FALSE(input().GetButton(c.button));
    EXPECT_EQ(input().GetButtonUp(c.button), c.held);
  }
  EXPECT_FALSE(LogContains("not defined"));
}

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
    input().SetJoystickAxis(1, 0, c.stick);
    StepFrame();
    EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), c.expected);
    input().ReleaseAll();
    StepFrame();
  }
}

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
    input().SetJoystickAxis(c.joystick, 1, c.raw);
    StepFrame();
    EXPECT_FLOAT_EQ(input().GetAxis("A"), c.expected);
    input().SetJoystickAxis(c.joystick, 1, 0.0f);
    StepFrame();
    EXPECT_FLOAT_EQ(input().GetAxis("A"), 0.0f);
  }
}

TEST_F(InputManagerTest, AnyJoystickAxisAnswersTheLargestDeflection) {
  UseTable({Stick("A", 0, 0.1f)});
  input().SetJoystickAxis(1, 0, 0.3f);
  input().SetJoystickAxis(2, 0, -0.8f);
  input().SetJoystickAxis(3, 0, 0.5f);
  StepFrame();
  EXPECT_FLOAT_EQ(input().GetAxis("A"), -0.8f);
}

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
  EXPECT_FLOAT_EQ(input().GetAxis("Speed"), 0.0f);
  EXPECT_EQ(LogCount("\"Speed\""), 1u);
  EXPECT_TRUE(input().GetButton("Jump"));
}

TEST_F(InputManagerTest, ANameDroppedFromANewTableIsUndefinedFromThenOn) {
  UseTable({Buttons("Jump", "space"), Buttons("Duck", "c")});
  input().SetKey("space", true);
  StepFrame();
  ASSERT_TRUE(input().GetButton("Jump"));
  UseTable({Buttons("Duck", "c")});
  EXPECT_FALSE(input().GetButton("Jump"));
  EXPECT_EQ(LogCount("\"Jump\""), 1u);
}

TEST_F(InputManagerTest, ATableEntryWithAnUnknownKeyIsReportedWhenTheTableIsSet) {
  UseTable({Buttons("Jump", "spcae", "space")});
  EXPECT_EQ(LogCount("\"spcae\""), 1u);
  input().SetKey("space", true);
  StepFrame();
  EXPECT_TRUE(input().GetButton("Jump"));
}

// Pressed and released each last one frame; held lasts from the press to the release.
struct PressSource {
  const char* name;
  std::function<void(InputManager&, bool)> set;
  std::function<std::string(InputManager&)> read;  // down, held, up as "d", "h", "u"
};

void PrintTo(const PressSource& source, std::ostream* out) { *out << source.name; }

std::string Flags(bool down, bool held, bool up) {
  return std::string(down ? "d" : "") + (held ? "h" : "") + (up ? "u" : "") + (down || held || up ? "" : "-");
}

class PressTimingTest : public InputManagerTest, public ::testing::WithParamInterface<PressSource> {};

TEST_P(PressTimingTest, DownAndUpLastOneFrameEach) {
  UseTable({Buttons("Act", "joystick 2 button 3", "return")});
  auto& recorder = Record([this] { return GetParam().read(input()); });
  StepFrame();
  GetParam().set(input(), true);
  StepFrames(3);
  GetParam().set(input(), false);
  StepFrames(2);
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"-", "dh", "h", "h", "u", "-"}));
}

TEST_P(PressTimingTest, APressLetGoBeforeTheFrameStillShowsOnce) {
  UseTable({Buttons("Act", "joystick 2 button 3", "return")});
  auto& recorder = Record([this] { return GetParam().read(input()); });
  GetParam().set(input(), true);
  GetParam().set(input(), false);
  StepFrames(3);
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"dh", "u", "-"}));
}

INSTANTIATE_TEST_SUITE_P(
    InputSources, PressTimingTest,
    ::testing::Values(
        PressSource{"Key", [](InputManager& in, bool d) { in.SetKey("b", d); },
                    [](InputManager& in) { return Flags(in.GetKeyDown("b"), in.GetKey("b"), in.GetKeyUp("b")); }},
        PressSource{"MouseButton", [](InputManager& in, bool d) { in.SetMouseButton(1, d); },
                    [](InputManager& in) {
                      return Flags(in.GetMouseButtonDown(1), in.GetMouseButton(1), in.GetMouseButtonUp(1));
                    }},
        PressSource{"MouseButtonAsKey", [](InputManager& in, bool d) { in.SetMouseButton(0, d); },
                    [](InputManager& in) {
                      return Flags(in.GetKeyDown("mouse 0"), in.GetKey("mouse 0"), in.GetKeyUp("mouse 0"));
                    }},
        PressSource{"JoystickKey", [](InputManager& in, bool d) { in.SetJoystickButton(2, 3, d); },
                    [](InputManager& in) {
                      return Flags(in.GetKeyDown("joystick 2 button 3"), in.GetKey("joystick 2 button 3"),
                                   in.GetKeyUp("joystick 2 button 3"));
                    }},
        PressSource{"AnyJoystickKey", [](InputManager& in, bool d) { in.SetJoystickButton(4, 3, d); },
                    [](InputManager& in) {
                      return Flags(in.GetKeyDown("joystick button 3"), in.GetKey("joystick button 3"),
                                   in.GetKeyUp("joystick button 3"));
                    }},
        PressSource{"NamedButtonFromJoystick", [](InputManager& in, bool d) { in.SetJoystickButton(2, 3, d); },
                    [](InputManager& in) {
                      return Flags(in.GetButtonDown("Act"), in.GetButton("Act"), in.GetButtonUp("Act"));
                    }},
        PressSource{"NamedButtonFromKey", [](InputManager& in, bool d) { in.SetKey("Return", d); },
                    [](InputManager& in) {
                      return Flags(in.GetButtonDown("Act"), in.GetButton("Act"), in.GetButtonUp("Act"));
                    }}),
    [](const ::testing::TestParamInfo<PressSource>& info) { return std::string(info.param.name); });

TEST_F(InputManagerTest, KeysAreFoundByTheirNames) {
  struct Case {
    std::string setName;
    std::string queryName;
    bool held;
  };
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
    ASSERT_TRUE(input().SetKey(c.setName, true));
    StepFrame();
    EXPECT_EQ(input().GetKey(c.queryName), c.held);
    EXPECT_EQ(input().GetKeyDown(c.queryName), c.held);
    input().SetKey(c.setName, false);
    StepFrame();
    EXPECT_EQ(input().GetKeyUp(c.queryName), c.held);
  }
  EXPECT_FALSE(LogContains("not a known key"));
}

TEST_F(InputManagerTest, MalformedKeyNamesAreUnknown) {
  for (const std::string name :
       {"", "shift", "joystick 0 button 1", "joystick 17 button 0", "joystick 1 button 20", "joystick button",
        "joystick 1 button -1", "joystick 1button 2", "mouse 7", "mouse", "mouse 0 ", "f16"}) {
    SCOPED_TRACE("\"" + name + "\"");
    const bool known = name == "mouse 0 ";  // surrounding blanks do not matter
    EXPECT_EQ(input().SetKey(name, true), known);
    EXPECT_EQ(InputKey::Parse(name).has_value(), known);
  }
}

TEST_F(InputManagerTest, ASecondPadPressingAButtonHeldOnTheFirstStillCountsAsAPress) {
  input().SetJoystickButton(1, 0, true);
  StepFrame();
  input().SetJoystickButton(2, 0, true);
  StepFrame();
  EXPECT_TRUE(input().GetKeyDown("joystick button 0"));
  input().SetJoystickButton(1, 0, false);
  StepFrame();
  EXPECT_TRUE(input().GetKeyUp("joystick button 0"));
  EXPECT_TRUE(input().GetKey("joystick button 0"));
}

TEST_F(InputManagerTest, ATapBeginsInOneFrameAndEndsInTheNext) {
  auto& recorder = Record([this] {
    std::string s = std::to_string(input().TouchCount());
    for (const auto& t : input().Touches()) s += " " + std::to_string(static_cast<int>(t.phase));
    return s;
  });
  input().ScriptTap({100, 200}, 3);
  StepFrames(3);
  const std::string began = std::to_string(static_cast<int>(TouchPhase::Began));
  const std::string ended = std::to_string(static_cast<int>(TouchPhase::Ended));
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"1 " + began, "1 " + ended, "0"}));
}

TEST_F(InputManagerTest, AHeldFingerStaysStationaryAndMovesWhenTold) {
  input().SetTouches({Touch{7, {10, 10}, {}, TouchPhase::Began}});
  StepFrame();
  ASSERT_EQ(input().TouchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);

  StepFrames(2);  // nothing new scripted: the finger rests
  ASSERT_EQ(input().TouchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input().GetTouch(0).position, Vector2(10, 10));
  EXPECT_EQ(input().GetTouch(0).deltaPosition, Vector2(0, 0));

  input().SetTouches({Touch{7, {25, 4}, {}, TouchPhase::Moved}, Touch{8, {300, 300}, {}, TouchPhase::Began}});
  StepFrame();
  ASSERT_EQ(input().TouchCount(), 2);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input().GetTouch(0).deltaPosition, Vector2(15, -6));
  EXPECT_EQ(input().GetTouch(1).fingerId, 8);
  EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Began);

  input().SetTouches({Touch{7, {25, 4}, {}, TouchPhase::Ended}, Touch{8, {300, 300}, {}, TouchPhase::Stationary}});
  StepFrame();
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  StepFrame();
  ASSERT_EQ(input().TouchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).fingerId, 8);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputManagerTest, AskingForATouchThatIsNotThereAnswersAnEndedTouch) {
  StepFrame();
  for (int i = 0; i < 3; ++i) {
    const Touch t = input().GetTouch(0);
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_EQ(t.phase, TouchPhase::Ended);
  }
  EXPECT_EQ(LogCount("Touch index 0"), 1u);
}

TEST_F(InputManagerTest, TheFirstTouchDrivesThePrimaryMouseButtonUnlessSwitchedOff) {
  input().SetMousePosition({5, 5});
  input().ScriptTap({640, 360});
  StepFrame();
  EXPECT_TRUE(input().GetMouseButtonDown(0));
  EXPECT_EQ(input().MousePosition(), Vector3(640, 360, 0));
  StepFrame();
  EXPECT_TRUE(input().GetMouseButtonUp(0));
  StepFrame();
  EXPECT_EQ(input().MousePosition(), Vector3(640, 360, 0));  // the pointer stays where the finger left

  input().SetSimulateMouseWithTouches(false);
  input().ScriptTap({10, 10});
  StepFrame();
  EXPECT_EQ(input().TouchCount(), 1);
  EXPECT_FALSE(input().GetMouseButton(0));
  EXPECT_EQ(input().MousePosition(), Vector3(640, 360, 0));
}

// What a frame of touches looks like to game code: each finger as id and phase (B began, M moved,
// S stationary, E ended, C cancelled), then the primary mouse button as the first finger drives it.
std::string TouchFrame(InputManager& in) {
  std::string s;
  for (const auto& t : in.Touches()) s += std::to_string(t.fingerId) + "BMSEC"[static_cast<int>(t.phase)] + " ";
  return s + "| " + Flags(in.GetMouseButtonDown(0), in.GetMouseButton(0), in.GetMouseButtonUp(0));
}

Touch Finger(int id, TouchPhase phase, Vector2 at = {100, 100}) { return Touch{id, at, {0, 0}, phase}; }

TEST_F(InputManagerTest, TouchesReachTheMouseButtonOncePerPressWhateverTheOtherFingersDo) {
  using P = TouchPhase;
  struct Case {
    const char* label;
    std::vector<std::vector<Touch>> frames;  // what the host reports before each frame
    std::vector<std::string> seen;
  };
  const Case cases[] = {
      {"one tap", {{Finger(0, P::Began)}, {Finger(0, P::Ended)}, {}}, {"0B | dh", "0E | u", "| -"}},
      {"a second finger comes and goes while the first holds the press",
       {{Finger(0, P::Began)},
        {Finger(0, P::Stationary), Finger(1, P::Began)},
        {Finger(0, P::Stationary), Finger(1, P::Ended)},
        {Finger(0, P::Ended)}},
       {"0B | dh", "0S 1B | h", "0S 1E | h", "0E | u"}},
      {"the finger that pressed lifts first: the one left on the glass presses nothing",
       {{Finger(0, P::Began)},
        {Finger(0, P::Stationary), Finger(1, P::Began)},
        {Finger(0, P::Ended), Finger(1, P::Stationary)},
        {Finger(1, P::Moved, {120, 100})},
        {Finger(1, P::Ended)},
        {}},
       {"0B | dh", "0S 1B | h", "0E 1S | u", "1M | -", "1E | -", "| -"}},
      {"the host reported the finger only as lifted: down and up came between two frames",
       {{Finger(0, P::Ended)}, {}, {}},
       {"0B | dh", "0E | u", "| -"}},
      {"a quick tap beside a finger that rests",
       {{Finger(0, P::Began)}, {Finger(0, P::Stationary), Finger(1, P::Ended)}, {}, {}},
       {"0B | dh", "0S 1B | h", "0S 1E | h", "0S | h"}},
      {"a finger cancelled before it was ever seen is no touch at all", {{Finger(4, P::Canceled)}, {}}, {"| -", "| -"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewWorld();
    auto& recorder = Record([this] { return TouchFrame(input()); });
    for (const auto& frame : c.frames) {
      if (!frame.empty()) input().SetTouches(frame);
      StepFrame();
    }
    EXPECT_EQ(recorder.seen, c.seen);
  }
}

TEST_F(InputManagerTest, MouseMovementAxesFollowThePointer) {
  InputAxis mouseX;
  mouseX.name = "Mouse X";
  mouseX.type = InputAxisType::MouseMovement;
  mouseX.axis = 0;
  mouseX.sensitivity = 0.1f;
  InputAxis mouseY = mouseX;
  mouseY.name = "Mouse Y";
  mouseY.axis = 1;
  UseTable({mouseX, mouseY});
  input().SetMousePosition({400, 300});
  StepFrame();
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 0.0f);  // no jump from the origin on the first frame
  input().SetMousePosition({420, 290});
  StepFrame();
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 2.0f);
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse Y"), -1.0f);
  EXPECT_EQ(input().MousePosition(), Vector3(420, 290, 0));
  StepFrame();
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputManagerTest, DeviceFactsAreTakenOverAtTheFrameStart) {
  input().SetJoystickNames({"", "Wireless Controller"});
  input().SetAcceleration({0.1f, -0.9f, 0.2f});
  EXPECT_TRUE(input().GetJoystickNames().empty());
  StepFrame();
  EXPECT_EQ(input().GetJoystickNames(), (std::vector<std::string>{"", "Wireless Controller"}));
  EXPECT_EQ(input().Acceleration(), Vector3(0.1f, -0.9f, 0.2f));
  EXPECT_TRUE(input().TouchSupported());

  WorldConfig desktop = DefaultConfig();
  desktop.device.supportsTouch = false;
  NewWorld(desktop);
  EXPECT_FALSE(input().TouchSupported());
  EXPECT_TRUE(input().GetJoystickNames().empty());  // a new run starts with nothing connected
}

TEST_F(InputManagerTest, ReleaseAllLetsEverythingGo) {
  UseTable({Stick("A", 0, 0.1f)});
  input().SetKey("x", true);
  input().SetJoystickAxis(1, 0, 0.9f);
  input().SetTouches({Touch{1, {50, 50}, {}, TouchPhase::Began}});
  StepFrame();
  ASSERT_TRUE(input().AnyKey());
  input().ReleaseAll();
  StepFrame();
  EXPECT_TRUE(input().GetKeyUp("x"));
  EXPECT_FALSE(input().AnyKey());
  EXPECT_FLOAT_EQ(input().GetAxis("A"), 0.0f);
  ASSERT_EQ(input().TouchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Canceled);
  StepFrame();
  EXPECT_EQ(input().TouchCount(), 0);
}

}  // namespace
}  // namespace quillow

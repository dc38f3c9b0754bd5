// The input manager's touches and pointer: taps, held fingers, the primary mouse button, mouse axes, device facts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/input/InputManagerTestSupport.h"

namespace quillow {
namespace {

using testing::Flags;
using testing::InputManagerTest;

// The probe's entries are written from Update, so this checks what game code sees during each
// frame and not just the state between frames. Each entry is the touch count followed by the phase
// of each touch as a number.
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
  // The delta is left empty here and in the later reports; the manager works it out from the
  // finger's previous position.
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
  // The finger went from (10, 10) to (25, 4), which makes the delta (15, -6).
  EXPECT_EQ(input().GetTouch(0).deltaPosition, Vector2(15, -6));
  EXPECT_EQ(input().GetTouch(1).fingerId, 8);
  EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Began);

  input().SetTouches({Touch{7, {25, 4}, {}, TouchPhase::Ended}, Touch{8, {300, 300}, {}, TouchPhase::Stationary}});
  StepFrame();
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  // Nothing is scripted for this frame. An ended finger shows for one frame and is then dropped,
  // so finger 8 moves up from index 1 to index 0; an index is therefore no lasting name for a
  // finger, while fingerId is.
  StepFrame();
  ASSERT_EQ(input().TouchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).fingerId, 8);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Stationary);
}

// The answer is a touch with finger id -1 in phase Ended, so a loop waiting for the end of a touch
// does not hang on it. Asking three times leaves one log entry.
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
  // The pointer starts somewhere else, so the position checked below can only have come from the
  // touch.
  input().SetMousePosition({5, 5});
  input().ScriptTap({640, 360});
  StepFrame();
  EXPECT_TRUE(input().GetMouseButtonDown(0));
  EXPECT_EQ(input().MousePosition(), Vector3(640, 360, 0));
  StepFrame();
  EXPECT_TRUE(input().GetMouseButtonUp(0));
  StepFrame();
  EXPECT_EQ(input().MousePosition(), Vector3(640, 360, 0));  // the pointer stays where the finger left

  // With the simulation off the tap still counts as a touch, but neither the button nor the
  // pointer reacts: the position stays at (640, 360) instead of going to (10, 10).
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
  // The phase's number picks the letter, so the string must keep the order of the TouchPhase
  // values. A resting finger 0 beside a new finger 1 gives "0S 1B ".
  for (const auto& t : in.Touches()) s += std::to_string(t.fingerId) + "BMSEC"[static_cast<int>(t.phase)] + " ";
  return s + "| " + Flags(in.GetMouseButtonDown(0), in.GetMouseButton(0), in.GetMouseButtonUp(0));
}

Touch Finger(int id, TouchPhase phase, Vector2 at = {100, 100}) { return Touch{id, at, {0, 0}, phase}; }

// The press belongs to the finger that began it: other fingers neither repeat the down nor cause
// an up, and a finger left behind does not take the press over. A finger first reported as Ended
// is still shown as Began for one frame and Ended in the next, so that a quick tap is not lost.
TEST_F(InputManagerTest, TouchesReachTheMouseButtonOncePerPressWhateverTheOtherFingersDo) {
  using P = TouchPhase;
  struct Case {
    const char* label;
    // An empty inner list means the host reports nothing before that frame; it is not passed on as
    // an empty set of touches.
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
    // A new world drops the fingers of the previous case. It must come before Record, which places
    // the probe in the current world.
    NewWorld();
    auto& recorder = Record([this] { return TouchFrame(input()); });
    for (const auto& frame : c.frames) {
      if (!frame.empty()) input().SetTouches(frame);
      StepFrame();
    }
    // The whole sequence is compared, one string per frame, so a down or up that comes twice or a
    // frame late fails the case.
    EXPECT_EQ(recorder.seen, c.seen);
  }
}

TEST_F(InputManagerTest, MouseMovementAxesFollowThePointer) {
  InputAxis mouseX;
  mouseX.name = "Mouse X";
  mouseX.type = InputAxisType::MouseMovement;
  mouseX.axis = 0;
  mouseX.sensitivity = 0.1f;
  // The copy is taken after type and sensitivity are set, so only the name and the axis differ.
  InputAxis mouseY = mouseX;
  mouseY.name = "Mouse Y";
  mouseY.axis = 1;
  UseTable({mouseX, mouseY});
  input().SetMousePosition({400, 300});
  StepFrame();
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 0.0f);  // no jump from the origin on the first frame
  input().SetMousePosition({420, 290});
  StepFrame();
  // The pointer moved 20 to the right and 10 down in y, times 0.1: 2 and -1. Unlike a stick, this
  // axis is not limited to 1.
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 2.0f);
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse Y"), -1.0f);
  EXPECT_EQ(input().MousePosition(), Vector3(420, 290, 0));
  // The axis reports movement during one frame, so a resting pointer brings it back to 0.
  StepFrame();
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputManagerTest, DeviceFactsAreTakenOverAtTheFrameStart) {
  input().SetJoystickNames({"", "Wireless Controller"});
  input().SetAcceleration({0.1f, -0.9f, 0.2f});
  // The names were set but no frame has started yet, so queries still give the old state.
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

}  // namespace
}  // namespace quillow

/*
 * Checks that the input driver plays clicks, touches, keys and pads into the input manager at the
 * right frames. A watcher in the scene writes one string per update, so a test can compare the
 * whole sequence and notice a frame too many or too few. It has to be in place before any input is
 * played, as it records nothing from earlier frames. The tests from named buttons onward do
 * without it and ask the manager straight after the driver's calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/input/GamepadLayout.h"
#include "platform/input/InputManager.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// Writes down, in each update, what game code would see of the mouse and the touches.
class InputWatcher : public Behaviour {
 public:
  std::vector<std::string> seen;
  void Update() override {
    auto& in = World::Current().Get<InputManager>();
    std::string s;
    if (in.GetMouseButtonDown(0)) s += "down ";
    if (in.GetMouseButtonUp(0)) s += "up ";
    // The place is noted just for a press or a release, so plain pointer moves leave no trace in
    // the list.
    if (in.GetMouseButtonDown(0) || in.GetMouseButtonUp(0)) {
      const Vector3 p = in.MousePosition();
      s += std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + " ";
    }
    for (const auto& t : in.Touches()) s += "f" + std::to_string(t.fingerId) + PhaseName(t.phase) + " ";
    // Each piece ends in a space, so the last one is cut off: "up 640,360 " becomes "up 640,360".
    // A frame with nothing to tell is kept as "-", which keeps the list in step with the frames.
    seen.push_back(s.empty() ? "-" : s.substr(0, s.size() - 1));
  }
  static std::string PhaseName(TouchPhase phase) {
    switch (phase) {
      case TouchPhase::Began:
        return "B";
      case TouchPhase::Moved:
        return "M";
      case TouchPhase::Stationary:
        return "S";
      case TouchPhase::Ended:
        return "E";
      case TouchPhase::Canceled:
        return "C";
    }
    return "?";
  }
};

class InputDriverTest : public testing::WorldFixture {
 protected:
  InputWatcher& Watch() {
    InputWatcher* watcher = nullptr;
    // LoadScene has to run the builder before it returns, because the pointer it fills is
    // dereferenced on the next line.
    LoadScene("Watch", [&](World& w) { watcher = &w.CreateObject("Watcher").AddComponent<InputWatcher>(); });
    return *watcher;
  }
  testing::InputDriver input{*this};
};

TEST_F(InputDriverTest, AClickIsADownFrameThenAnUpFrameAtThePoint) {
  auto& watcher = Watch();
  input.Click({640, 360});
  input.StepFrames(1);
  // The click takes two frames by itself; the third entry is the extra step and shows that nothing
  // lingers.
  EXPECT_EQ(watcher.seen, (std::vector<std::string>{"down 640,360", "up 640,360", "-"}));
}

TEST_F(InputDriverTest, FingersStayDownWhileOthersComeAndGo) {
  auto& watcher = Watch();
  input.TouchBegin({100, 100}, 0);
  input.TouchBegin({500, 100}, 1);
  // Each call takes one frame, and a finger it does not name reads as stationary: here finger 0
  // moves while finger 1 stays.
  input.TouchMove({120, 90}, 0);
  input.TouchEnd(1);
  input.TouchEnd(0);
  input.StepFrames(1);
  input.Tap({50, 60}, 4);
  // The first finger also works the mouse, so its begin and end show as a press and release.
  EXPECT_EQ(watcher.seen, (std::vector<std::string>{"down 100,100 f0B", "f0S f1B", "f0M f1S", "f0S f1E",
                                                    "up 120,90 f0E", "-", "down 50,60 f4B", "up 50,60 f4E"}));
  // GetTouch takes an index, not a finger id: finger 4 is the sole touch, so it is found at 0. Its
  // ended touch can still be read, as no frame has run since.
  EXPECT_EQ(input.Manager().GetTouch(0).position, Vector2(50, 60));
}

TEST_F(InputDriverTest, NamedButtonsArePressedThroughTheirFirstKey) {
  EXPECT_TRUE(input.PressButton("PadSelect"));
  EXPECT_TRUE(input.Manager().GetButtonDown("PadSelect"));
  EXPECT_TRUE(input.Manager().GetKey("joystick button 0"));
  EXPECT_TRUE(input.ReleaseButton("PadSelect"));
  EXPECT_TRUE(input.Manager().GetButtonUp("PadSelect"));

  // A press that cannot be made must return false without using up a frame, so the clock may not
  // move.
  const double before = world().Clock().UnscaledTime();
  EXPECT_FALSE(input.PressButton("NoSuchButton"));
  EXPECT_FALSE(input.PressButton("LookStickHorizontal"));  // a stick has no key to press
  EXPECT_EQ(world().Clock().UnscaledTime(), before);
}

TEST_F(InputDriverTest, KeysAndJoystickButtonsLastOneFrameAsDown) {
  input.PressKey("left shift");
  input.PressKey("b");
  EXPECT_TRUE(input.Manager().GetKey("left shift"));
  // Pressing "b" took another frame, so shift is still held but no longer newly down.
  EXPECT_FALSE(input.Manager().GetKeyDown("left shift"));
  EXPECT_TRUE(input.Manager().GetKeyDown("b"));
  input.TapJoystickButton(2, GamepadLayout::BUTTON_START);
  // A tap ends on the frame of its release, so the up state can be read right after it. The second
  // pad reaches PadMenu too.
  EXPECT_TRUE(input.Manager().GetKeyUp("joystick 2 button 7"));
  EXPECT_TRUE(input.Manager().GetButtonUp("PadMenu"));
}

TEST_F(InputDriverTest, JoysticksConnectIntoTheirSlots) {
  input.ConnectJoystick(1, "Pad One");
  input.ConnectJoystick(3, "Siri Remote");
  input.SetJoystickAxis(3, GamepadLayout::AXIS_LEFT_X, 0.8f);
  input.SetAcceleration({0.9f, 0, 0});
  EXPECT_TRUE(input.Manager().GetJoystickNames().empty());  // nothing before the next frame
  input.StepFrames(1);
  // The empty second slot keeps its place as an empty name, so pad 3 stays third.
  EXPECT_EQ(input.Manager().GetJoystickNames(), (std::vector<std::string>{"Pad One", "", "Siri Remote"}));
  EXPECT_FLOAT_EQ(input.Manager().GetAxis("Horizontal"), 0.8f);
  EXPECT_FLOAT_EQ(input.Manager().Acceleration().x, 0.9f);
  input.DisconnectJoystick(1);
  input.StepFrames(1);
  // Leaving must not move the others up, so slot 1 becomes empty and the list keeps its length of
  // three.
  EXPECT_EQ(input.Manager().GetJoystickNames(), (std::vector<std::string>{"", "", "Siri Remote"}));
}

TEST_F(InputDriverTest, TheDriverFollowsTheFixtureIntoANewRun) {
  input.PressKey("x");
  NewWorld();
  // The driver was made for the first world. This press must reach the new world's manager, where
  // "x" was never pressed.
  input.PressKey("y");
  EXPECT_TRUE(input.Manager().GetKeyDown("y"));
  EXPECT_FALSE(input.Manager().GetKey("x"));
  EXPECT_EQ(&input.Manager(), &world().Get<InputManager>());
}

}  // namespace
}  // namespace quillow

// The input manager's presses: down and up last one frame from every source, a second pad, letting everything go.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/platform/input/InputManagerTestSupport.h"

namespace quillow {
namespace {

using testing::Buttons;
using testing::Flags;
using testing::InputManagerTest;
using testing::Stick;

// Pressed and released each last one frame; held lasts from the press to the release.
struct PressSource {
  // This also becomes part of the test's name, so it must be unique and use just letters, digits
  // and underscores.
  const char* name;
  // Called with true to press and false to let go; neither takes effect until a frame is stepped.
  std::function<void(InputManager&, bool)> set;
  std::function<std::string(InputManager&)> read;  // down, held, up as "d", "h", "u"
};

// GoogleTest finds this by the type of its argument and prints the name in failures instead of the
// object's raw bytes.
void PrintTo(const PressSource& source, std::ostream* out) { *out << source.name; }

class PressTimingTest : public InputManagerTest, public ::testing::WithParamInterface<PressSource> {};

TEST_P(PressTimingTest, DownAndUpLastOneFrameEach) {
  // The sources that read "Act" need this table: it binds the name to a button of the second pad
  // and to a key. The other sources read keys and buttons directly.
  UseTable({Buttons("Act", "joystick 2 button 3", "return")});
  auto& recorder = Record([this] { return GetParam().read(input()); });
  // A frame before the press shows that the source starts at rest, which gives the leading "-".
  StepFrame();
  GetParam().set(input(), true);
  StepFrames(3);
  GetParam().set(input(), false);
  StepFrames(2);
  // Six frames in all: one at rest, three from the press ("dh", "h", "h") and two from the release
  // ("u", "-").
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"-", "dh", "h", "h", "u", "-"}));
}

TEST_P(PressTimingTest, APressLetGoBeforeTheFrameStillShowsOnce) {
  UseTable({Buttons("Act", "joystick 2 button 3", "return")});
  auto& recorder = Record([this] { return GetParam().read(input()); });
  GetParam().set(input(), true);
  // Press and release both come before a frame has run. Were just the final state looked at, the
  // press would be lost.
  GetParam().set(input(), false);
  StepFrames(3);
  // The press takes the first frame and the release is put off to the second, so game code sees
  // both.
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
                      // Mouse buttons can be read as keys too, with the same timing.
                      return Flags(in.GetKeyDown("mouse 0"), in.GetKey("mouse 0"), in.GetKeyUp("mouse 0"));
                    }},
        PressSource{"JoystickKey", [](InputManager& in, bool d) { in.SetJoystickButton(2, 3, d); },
                    [](InputManager& in) {
                      return Flags(in.GetKeyDown("joystick 2 button 3"), in.GetKey("joystick 2 button 3"),
                                   in.GetKeyUp("joystick 2 button 3"));
                    }},
        PressSource{"AnyJoystickKey", [](InputManager& in, bool d) { in.SetJoystickButton(4, 3, d); },
                    [](InputManager& in) {
                      // Pad 4 is pressed but the key names no pad, so it must answer to any of
                      // them.
                      return Flags(in.GetKeyDown("joystick button 3"), in.GetKey("joystick button 3"),
                                   in.GetKeyUp("joystick button 3"));
                    }},
        PressSource{"NamedButtonFromJoystick", [](InputManager& in, bool d) { in.SetJoystickButton(2, 3, d); },
                    [](InputManager& in) {
                      return Flags(in.GetButtonDown("Act"), in.GetButton("Act"), in.GetButtonUp("Act"));
                    }},
        PressSource{"NamedButtonFromKey", [](InputManager& in, bool d) { in.SetKey("Return", d); },
                    [](InputManager& in) {
                      // The key is set as "Return" while the table says "return", so this source
                      // also needs key names to match whatever their case.
                      return Flags(in.GetButtonDown("Act"), in.GetButton("Act"), in.GetButtonUp("Act"));
                    }}),
    [](const ::testing::TestParamInfo<PressSource>& info) { return std::string(info.param.name); });

TEST_F(InputManagerTest, ASecondPadPressingAButtonHeldOnTheFirstStillCountsAsAPress) {
  input().SetJoystickButton(1, 0, true);
  StepFrame();
  input().SetJoystickButton(2, 0, true);
  StepFrame();
  // The key was already held through the first pad, so comparing its held state between frames
  // would miss this press.
  EXPECT_TRUE(input().GetKeyDown("joystick button 0"));
  input().SetJoystickButton(1, 0, false);
  StepFrame();
  EXPECT_TRUE(input().GetKeyUp("joystick button 0"));
  // Up and held are both true in this frame: the first pad let go while the second still holds the
  // button. Code must not take a release to mean that nothing is pressed.
  EXPECT_TRUE(input().GetKey("joystick button 0"));
}

TEST_F(InputManagerTest, ReleaseAllLetsEverythingGo) {
  UseTable({Stick("A", 0, 0.1f)});
  input().SetKey("x", true);
  input().SetJoystickAxis(1, 0, 0.9f);
  input().SetTouches({Touch{1, {50, 50}, {}, TouchPhase::Began}});
  StepFrame();
  // Makes sure something is held first, or the check for no key after the release would prove
  // nothing.
  ASSERT_TRUE(input().AnyKey());
  input().ReleaseAll();
  StepFrame();
  EXPECT_TRUE(input().GetKeyUp("x"));
  EXPECT_FALSE(input().AnyKey());
  EXPECT_FLOAT_EQ(input().GetAxis("A"), 0.0f);
  ASSERT_EQ(input().TouchCount(), 1);
  // The finger was never lifted, so its touch is cancelled rather than ended. It is reported that
  // way for one frame and is gone in the next.
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Canceled);
  StepFrame();
  EXPECT_EQ(input().TouchCount(), 0);
}

}  // namespace
}  // namespace quillow

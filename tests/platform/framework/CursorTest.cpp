/*
 * Checks where the cursor is under different input methods and which picture it shows. Simulated
 * mouse, touch and joystick input reaches the cursor system through the framework, and the input
 * method in the settings decides which position is reported. The gamepad cursor has a position of
 * its own that axis input moves frame by frame, so those tests step a counted number of frames and
 * compare the distance.
 */
#include <gtest/gtest.h>

#include "platform/input/GamepadLayout.h"
#include "platform/render/Texture.h"
#include "tests/platform/framework/FrameworkTestSupport.h"
#include "tests/support/InputDriver.h"

namespace quillow {
namespace {

class FrameworkCursorTest : public testing::FrameworkFixture {
 protected:
  testing::InputDriver input{*this};
};

TEST_F(FrameworkCursorTest, ThePositionFollowsTheInputMethod) {
  fw();
  // Keep the finger and the mouse apart, so each method's answer is told from the others.
  input.Manager().SetSimulateMouseWithTouches(false);
  input.MoveMouse({100, 200});
  input.TouchBegin({300, 400});
  fw().Cursor().SetGamepadCursorPosition({500, 600});

  struct Case {
    InputMethod method;
    Vector2 expected;
  };
  for (const Case& c : {Case{InputMethod::MouseAndKeyboard, {100, 200}}, Case{InputMethod::TouchScreen, {300, 400}},
                        Case{InputMethod::KeyboardOrController, {500, 600}}}) {
    fw().Settings().inputMethod = c.method;
    EXPECT_EQ(fw().Cursor().CursorPosition(), c.expected) << InputMethodName(c.method);
  }
}

TEST_F(FrameworkCursorTest, OnATouchScreenTheCursorStaysWhereTheLastFingerWas) {
  fw().Settings().inputMethod = InputMethod::TouchScreen;
  input.Tap({640, 360});
  input.StepFrames(2);
  // The finger must be gone here, or the check below would pass on a touch that is still down.
  ASSERT_EQ(input.Manager().TouchCount(), 0);
  EXPECT_EQ(fw().Cursor().CursorPosition(), Vector2(640, 360));
}

TEST_F(FrameworkCursorTest, TheCursorStickMovesTheGamepadCursorOnlyWhileTheCursorSystemIsOn) {
  fw().Settings().inputMethod = InputMethod::KeyboardOrController;
  fw().Cursor().SetGamepadCursorPosition({960, 540});
  input.ConnectJoystick(1);
  input.SetJoystickAxis(1, GamepadLayout::AXIS_RIGHT_X, 1.0f);

  input.StepFrames(10);
  EXPECT_EQ(fw().Cursor().GamepadCursorPosition(), Vector2(960, 540)) << "cursor system off";

  fw().Cursor().SetCursorSystemOn(true);
  input.StepFrames(10);
  // 4 pixels a frame per unit of axis, at 60 frames a second.
  EXPECT_NEAR(fw().Cursor().GamepadCursorPosition().x, 1000, 0.5f);
  EXPECT_NEAR(fw().Cursor().GamepadCursorPosition().y, 540, 0.5f);

  // An installed axis hook answers in place of the stick.
  fw().Input().SetAxisHook([](const std::string& axis) { return axis == "CursorVertical" ? -2.0f : 0.0f; });
  // 10 frames * 4 pixels * -2 move y from 540 to 460. x stands still although the stick is still
  // held right, because the hook answers 0 for that axis.
  input.StepFrames(10);
  EXPECT_NEAR(fw().Cursor().GamepadCursorPosition().x, 1000, 0.5f);
  EXPECT_NEAR(fw().Cursor().GamepadCursorPosition().y, 460, 0.5f);
}

TEST_F(FrameworkCursorTest, TheGamepadCursorStaysOnTheScreen) {
  fw().Settings().inputMethod = InputMethod::KeyboardOrController;
  fw().Cursor().SetCursorSystemOn(true);
  fw().Cursor().SetGamepadCursorPosition({1910, 5});
  fw().Input().SetAxisHook([](const std::string& axis) { return axis == "CursorHorizontal" ? 5.0f : -5.0f; });
  // 20 pixels a frame would give (1930, -15) after the first frame; both are held at the edges,
  // 1920 itself included.
  input.StepFrames(3);
  EXPECT_EQ(fw().Cursor().GamepadCursorPosition(), Vector2(1920, 0));
}

TEST_F(FrameworkCursorTest, IconsAreFoundByIdAndTheSelectedOneGivesTheCurrentTexture) {
  auto pointer = std::make_shared<Texture>(4, 4);
  auto hand = std::make_shared<Texture>(4, 4);
  auto eye = std::make_shared<Texture>(4, 4);
  CursorSystem& cursor = fw().Cursor();
  cursor.pointerIcon.texture = pointer;
  // Ids need not match list positions: the second entry has id 4, so asking for id 1 finds
  // nothing.
  cursor.cursorIcons = {{0, "Use", hand, 0.04f}, {4, "Look", eye, 0.04f}};

  EXPECT_EQ(cursor.GetCursorTexture(0), hand);
  EXPECT_EQ(cursor.GetCursorTexture(4), eye);
  EXPECT_EQ(cursor.GetCursorTexture(1), nullptr);
  EXPECT_EQ(cursor.SelectedCursor(), -1);
  EXPECT_EQ(cursor.CurrentCursorTexture(), pointer);
  // Selection goes by list position, not id: 1 picks the eye, while -1 and 7 name no entry and
  // fall back to the pointer.
  cursor.SetSelectedCursor(1);
  EXPECT_EQ(cursor.CurrentCursorTexture(), eye);
  cursor.SetSelectedCursor(7);
  EXPECT_EQ(cursor.CurrentCursorTexture(), pointer);
}

}  // namespace
}  // namespace quillow

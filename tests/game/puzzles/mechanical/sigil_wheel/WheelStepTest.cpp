// Turning the wheel: clicks on its halves, the step, the index and its wrap, the step sound, and
// clicks that must not turn it.
#include "tests/game/puzzles/mechanical/sigil_wheel/SigilWheelFixture.h"

namespace quillow {
namespace {

// Clicks the wheel and follows a step through its index, angle, sound and log lines. A click on
// the right half adds one to the index and a click on the left takes one away, both at the start
// of the step. The angle then follows over about half a second, and the index is wrapped into 0 to
// 7 as the step ends. Tests therefore look at the index both during and after a step.
class WheelStepTest : public testing::SigilWheelFixture {};

TEST_F(WheelStepTest, AClickOnAHalfTurnsOneStepThatWayAndWrapsTheIndexWhenTheStepEnds) {
  struct Case {
    int start;
    bool clockwise;
    const char* logged;
    // Not yet wrapped: 7 clockwise reads 8 and 0 counter-clockwise reads -1 until the step ends,
    // when they become 0 and 7.
    int duringStep;
    int afterStep;
    // Eight steps make a full turn, so one step is 360 / 8 = 45 degrees.
    float turn;  // degrees on the screen, counter-clockwise positive
  };
  const Case cases[] = {
      {7, true, "Clockwise", 8, 0, -45},
      {0, false, "Counter Clockwise", -1, 7, 45},
      {3, true, "Clockwise", 4, 4, -45},
      {3, false, "Counter Clockwise", 2, 2, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.start << (c.clockwise ? " clockwise" : " counter-clockwise"));
    NewWorld();
    Load({.startIndex = c.start});
    const float before = WheelAngle();

    input.PressMouse(WheelPoint(c.clockwise));
    EXPECT_TRUE(LogContains(c.logged));
    EXPECT_EQ(Wheel().currentIndex, c.duringStep) << "the index moves as the step begins";
    EXPECT_TRUE(Wheel().isRotating);
    EXPECT_TRUE(SoundSource("WheelStepSound").IsPlaying());
    input.ReleaseMouse();

    StepSeconds(0.25);
    const float halfway = DeltaAngle(before, WheelAngle());
    // Wide bounds show only that the wheel is under way, neither still at rest nor already there,
    // without fixing how the turn is eased.
    EXPECT_GT(std::abs(halfway), 5.0f);
    EXPECT_LT(std::abs(halfway), 40.0f);
    EXPECT_FALSE(LogContains("moveEnded"));

    StepSeconds(0.3);
    EXPECT_TRUE(LogContains("moveEnded"));
    EXPECT_TRUE(LogContains("currentIndex: " + std::to_string(c.afterStep)));
    EXPECT_EQ(Wheel().currentIndex, c.afterStep);
    EXPECT_FALSE(Wheel().isRotating);
    EXPECT_NEAR(DeltaAngle(before, WheelAngle()), c.turn, 0.01f);
  }
}

TEST_F(WheelStepTest, EightStepsOneWayBringTheWheelBackToWhereItStarted) {
  Load({.startIndex = 5});
  const float before = WheelAngle();
  // Starting at 5, the steps pass 0 and wrap to 7 on the way, so the run also crosses the seam
  // once.
  Turn(false, 8);
  EXPECT_EQ(Wheel().currentIndex, 5);
  EXPECT_EQ(LogCount("moveEnded"), 8u);
  EXPECT_NEAR(DeltaAngle(before, WheelAngle()), 0.0f, 0.01f);
}

TEST_F(WheelStepTest, AClickWhileTheWheelTurnsIsIgnored) {
  Load();
  input.Click(WheelPoint(true));
  StepFrames(8);
  const float soundTime = SoundSource("WheelStepSound").Time();
  // The sound must be some way in, or a restart could not be told from playing on.
  ASSERT_GT(soundTime, 0.1f);

  input.Click(WheelPoint(false));
  EXPECT_TRUE(LogContains("Counter Clockwise")) << "the click is still read";
  EXPECT_EQ(Wheel().currentIndex, 1);
  EXPECT_GT(SoundSource("WheelStepSound").Time(), soundTime) << "the step sound is not started again";

  StepSeconds(0.6);
  EXPECT_EQ(LogCount("moveEnded"), 1u);
  EXPECT_EQ(Wheel().currentIndex, 1);
  // One step clockwise in all: the ignored click has neither cancelled the turn nor queued one
  // back.
  EXPECT_NEAR(DeltaAngle(0, WheelAngle()), -45.0f, 0.01f);
}

TEST_F(WheelStepTest, ClicksThatDoNotLandOnTheWheelDoNotTurnIt) {
  Load();
  input.Click(TablePoint());
  input.Click(PiecePoint(0));
  // Over the wheel, but the lifted piece is in the way.
  input.PressMouse(PiecePoint(0));
  // Carries the piece over the left half, so the release happens above the wheel with the piece
  // between.
  input.MoveMouse(WheelPoint(false));
  input.ReleaseMouse();
  StepSeconds(0.6);
  EXPECT_FALSE(LogContains("Clockwise"));
  EXPECT_FALSE(LogContains("Counter Clockwise"));
  EXPECT_EQ(Wheel().currentIndex, 0);
}

TEST_F(WheelStepTest, TheWheelTakesNoInputUntilItIsMadeInteractableAndNoneOnceItIsMadeNonInteractable) {
  Load({.interactable = false});
  input.Click(WheelPoint(true));
  Drag(PiecePoint(0), GatePoint());
  StepSeconds(0.6);
  EXPECT_EQ(Wheel().currentIndex, 0);
  EXPECT_FALSE(LogContains("Clockwise"));
  EXPECT_FALSE(LogContains("mouse point: ")) << "the pieces wait for the wheel too";
  EXPECT_FALSE(LogContains("SigilWheel NOT yet Solved"));
  EXPECT_TRUE(VectorsEqual(PiecePosition(0), SigilWheelDemoScene::RestPosition(0, 4)));

  Wheel().MakeInteractable();
  EXPECT_TRUE(LogContains("Make SigilWheel Interactable"));
  Turn(true);
  EXPECT_EQ(Wheel().currentIndex, 1);

  Wheel().MakeNonInteractable();
  EXPECT_TRUE(LogContains("Make SigilWheel NON Interactable"));
  // The attempt at a turn must leave the index at 1.
  Turn(true);
  EXPECT_EQ(Wheel().currentIndex, 1);
}

TEST_F(WheelStepTest, TheGamepadsSelectTurnsTheWheelAtTheFrameworksCursor) {
  Load();
  MoveGamepadCursor(WheelPoint(true));
  PressSelect();
  EXPECT_FALSE(LogContains("Clockwise")) << "the gamepad path is closed until the input module opens it";

  // Ends the unheeded press before the gamepad is attached, so the next select is a fresh one.
  ReleaseSelect();
  AttachGamepad();
  MoveGamepadCursor(WheelPoint(false));
  PressSelect();
  ReleaseSelect();
  EXPECT_TRUE(LogContains("Counter Clockwise"));
  StepSeconds(0.6);
  // One step counter-clockwise from 0 goes through -1 and wraps to 7.
  EXPECT_EQ(Wheel().currentIndex, 7);
}

}  // namespace
}  // namespace quillow

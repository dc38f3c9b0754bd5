// Wheels turning, turning back, lighting up, and the closed puzzle ignoring everything.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/puzzles/mechanical/circle/CirclePuzzleColours.h"
#include "tests/game/puzzles/mechanical/circle/CircleRig.h"

namespace quillow {
namespace {

using testing::BLUE;
using testing::GREEN;
using testing::RED;

class CircleWheelTest : public testing::CircleRigTest {};

bool Near(const Vector3& a, const Vector3& b) { return glm::distance(a, b) < 1e-4f; }
Vector3 TurnedBy(float degrees, const Vector3& p) {
  return glm::angleAxis(glm::radians(degrees), Vector3(0, 0, 1)) * p;
}

TEST_F(CircleWheelTest, ATurnCarriesThePiecesAndShowsTheHighlightUntilItEnds) {
  BuildRig({2, {}, {}});
  Press(0, 1, RED);
  const Vector3 before = PieceNumbered(1)->GetTransform().Position();

  wheel(0).Rotate(60);
  StepFrames(1);
  EXPECT_TRUE(wheel(0).isRotating);
  EXPECT_EQ(wheel(0).spriteRbutton->GetSprite(), highlightSprite());
  wheel(0).Rotate(60);  // refused while the first turn runs
  StepSeconds(0.6);

  EXPECT_NEAR(DeltaAngle(WheelAngle(0), 60), 0, 1e-3);
  EXPECT_FALSE(wheel(0).isRotating);
  EXPECT_EQ(wheel(0).spriteRbutton->GetSprite(), defaultSprite());
  EXPECT_EQ(LogCount("turn Wheel0"), 1u);
  EXPECT_NEAR(DeltaAngle(WheelAngle(1), 0), 0, 1e-3);
  const Vector3 after = PieceNumbered(1)->GetTransform().Position();
  EXPECT_TRUE(Near(TurnedBy(60, before), after));
}

// A turn that runs into a full target is stopped part of the way and the wheel eases back, with
// the in-out back curve, to the angles at which that turn began. The stopped turn's end step
// (resting the arrow picture, ending the turn) never runs; the swing back's does.
TEST_F(CircleWheelTest, RunningIntoAFullTargetKillsTheTurnAndSwingsBackWithOvershoot) {
  BuildRig({3, {{"T", 0, 99}}, {}});
  Press(0, 1, RED);
  TurnTo(0, SpawnAngle(0), 0);
  Press(1, 2, BLUE);
  TurnTo(1, SpawnAngle(1), 0);
  Press(2, 3, GREEN);
  const float start = WheelAngle(2);
  wheel(2).Rotate(-180);

  // Sample the wheel frame by frame, measured as the turn from its start (negative = clockwise).
  // Unwrapped, so a jump past half a turn still reads as the jump it is.
  std::vector<float> turned;
  bool restedEarly = false;
  const double began = world().Clock().Time();
  float previous = start, total = 0;
  for (int frame = 0; frame < 90; ++frame) {
    StepFrames(1);
    total += DeltaAngle(previous, WheelAngle(2));
    previous = WheelAngle(2);
    turned.push_back(total);
    const double t = world().Clock().Time() - began;
    // Where the stopped turn would have ended, the wheel is still swinging back.
    if (t > wheel(2).rotationSteptime + 0.02 && t < wheel(2).rotationSteptime + 0.1 &&
        (!wheel(2).isRotating || wheel(2).spriteRbutton->GetSprite() != highlightSprite()))
      restedEarly = true;
  }
  EXPECT_TRUE(LogContains("wheel: Wheel2"));
  EXPECT_FALSE(restedEarly);
  const float deepest = *std::min_element(turned.begin(), turned.end());
  const float beyondStart = *std::max_element(turned.begin(), turned.end());
  EXPECT_GT(deepest, -179.0f) << "the turn was not stopped";
  EXPECT_LT(deepest, -90.0f) << "the turn stopped before it reached the target";
  EXPECT_GT(beyondStart, 1.0f) << "no overshoot past the start: not an in-out back swing";
  EXPECT_NEAR(turned.back(), 0.0f, 1e-3f);
  EXPECT_FALSE(wheel(2).isRotating);
  EXPECT_EQ(wheel(2).spriteRbutton->GetSprite(), defaultSprite());
  // The turn and the swing back each ran the wheel's start-of-turn list.
  EXPECT_EQ(LogCount("turn Wheel2"), 2u);
  // The target kept its two pieces; the bouncing piece is back at its spawn place.
  EXPECT_TRUE(target("T").gObjAttached1 && target("T").gObjAttached2);
  EXPECT_TRUE(Near(PieceNumbered(3)->GetTransform().Position(), OnCircle(SpawnAngle(2))));
}

TEST_F(CircleWheelTest, ASpawnDotSendsTheWheelBackWithOrWithoutATargetOnIt) {
  struct Case {
    const char* label;
    std::vector<testing::RigTarget> targets;
  };
  const Case cases[] = {{"dot alone", {}}, {"dot on an empty target", {{"T", 0, 99}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    BuildRig({1, c.targets, {0.0f}});
    Press(0, 1, RED);
    wheel(0).Rotate(-90);
    StepSeconds(1.2);
    EXPECT_TRUE(LogContains("wheel: Wheel0"));
    EXPECT_NEAR(DeltaAngle(WheelAngle(0), 0), 0, 1e-3);
    if (!c.targets.empty()) {
      // The target took the piece on the way in and let it go on the way out.
      EXPECT_EQ(LogCount("snapped T"), 1u);
      EXPECT_FALSE(target("T").gObjAttached1);
    }
  }
}

TEST_F(CircleWheelTest, ANumberButtonLightsItsWheelsAndDimsTheOthers) {
  BuildRig({3, {}, {}});
  Press(1, 2, BLUE);
  StepSeconds(0.4);
  EXPECT_TRUE(wheel(1).wheelIsActive);
  EXPECT_TRUE(ColoursEqual(wheel(1).wheelSpriteR->GetColor(), wheel(1).originalColour));
  EXPECT_TRUE(ColoursEqual(wheel(1).centerArrow->GetColor(), wheel(1).originalColour));

  Press(0, 1, RED);
  StepSeconds(0.4);
  EXPECT_TRUE(wheel(0).wheelIsActive);
  EXPECT_FALSE(wheel(1).wheelIsActive);
  EXPECT_TRUE(ColoursEqual(wheel(1).wheelSpriteR->GetColor(), Color::White()));
  EXPECT_FLOAT_EQ(wheel(1).centerArrow->GetColor().a, 0.0f);

  // Pressing 2 again makes no second piece, but still lights wheel 1 again.
  Press(1, 2, BLUE);
  StepSeconds(0.4);
  EXPECT_EQ(LivePieces().size(), 2u);
  EXPECT_TRUE(wheel(1).wheelIsActive);
  EXPECT_FALSE(wheel(0).wheelIsActive);
}

TEST_F(CircleWheelTest, ButtonsWithoutANumberOrWithPiecesListedCreateNothing) {
  struct Case {
    const char* label;
    int number;
    int listedPieces;
  };
  const Case cases[] = {{"number 0", 0, 0}, {"negative number", -2, 0}, {"two pieces listed", 5, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    BuildRig({1, {}, {}});
    CirclePuzzleButton& button = numberButton(0, c.number, RED);
    for (int i = 0; i < c.listedPieces; ++i) button.movingPieces.emplace_back();
    puzzle().ClickedButton(&button);
    StepFrames(2);
    EXPECT_TRUE(LivePieces().empty());
    EXPECT_TRUE(wheel(0).wheelIsActive);
  }
}

TEST_F(CircleWheelTest, AClosedPuzzleIgnoresButtonsTurnsAndArrows) {
  BuildRig({2, {{"J", 0, 0, Color::White(), Color::White(), true, false}}, {}});
  Press(0, 1, RED);
  TurnTo(0, SpawnAngle(0), 0);  // the junction now holds piece 1
  puzzle().Deactivate();
  StepSeconds(1.1);
  ASSERT_FALSE(puzzle().CanBeInteracted);
  const std::size_t turnsBefore = LogCount("turn Wheel0") + LogCount("turn Wheel1");

  puzzle().ClickedButton(&numberButton(1, 2, BLUE));
  wheel(0).Rotate(60);
  wheel(1).Rotate(60);
  puzzle().ClickedCenterArrowButtons(&arrowRecord("J", 1));
  StepSeconds(1.0);

  EXPECT_EQ(LivePieces().size(), 1u);
  EXPECT_NEAR(DeltaAngle(WheelAngle(0), -90), 0, 1e-3);
  EXPECT_NEAR(DeltaAngle(WheelAngle(1), 0), 0, 1e-3);
  EXPECT_EQ(LogCount("turn Wheel0") + LogCount("turn Wheel1"), turnsBefore);
  EXPECT_EQ(PieceNumbered(1)->GetGameObject().Parent(), &wheel(0).GetGameObject());
  EXPECT_FALSE(LogContains("arrow pressed"));
  EXPECT_FALSE(wheel(1).wheelIsActive);

  puzzle().Activate();
  wheel(1).Rotate(60);
  StepSeconds(0.7);
  EXPECT_NEAR(DeltaAngle(WheelAngle(1), 60), 0, 1e-3);
}

}  // namespace
}  // namespace quillow

// Junctions: one piece at a time, centre arrows that hand it over to another wheel.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/puzzles/mechanical/circle/CircleRig.h"

namespace quillow {
namespace {

using testing::BLUE;
using testing::RED;

class CircleJunctionTest : public testing::CircleRigTest {
 protected:
  void BuildWithJunction() { BuildRig({3, {{"J", 0, 0, Color::White(), Color::White(), true, false}}, {}}); }
  bool ArrowsShown() { return target("J").Arrows->ActiveSelf(); }
  bool LockedShown() { return target("J").ArrowsInactive->ActiveSelf(); }
};

TEST_F(CircleJunctionTest, AJunctionTakesOnePieceAndSendsTheNextOneBack) {
  BuildWithJunction();
  ASSERT_FALSE(ArrowsShown());
  ASSERT_TRUE(LockedShown());

  Press(0, 1, RED);
  TurnTo(0, SpawnAngle(0), 0);
  CirclePuzzleTargetPos& j = target("J");
  EXPECT_EQ(j.gObjAttached1.Get(), &PieceNumbered(1)->GetGameObject());
  EXPECT_TRUE(ArrowsShown());
  EXPECT_FALSE(LockedShown());
  EXPECT_EQ(j.Txt->GetText(), "1");

  // A second piece of another colour would fit a two-slot target; the junction refuses it.
  Press(1, 2, BLUE);
  wheel(1).Rotate(-135);
  StepSeconds(1.2);
  EXPECT_TRUE(LogContains("wheel: Wheel1"));
  EXPECT_NEAR(DeltaAngle(WheelAngle(1), 0), 0, 1e-3);
  EXPECT_FALSE(j.gObjAttached2);
  EXPECT_EQ(j.gObjAttached1.Get(), &PieceNumbered(1)->GetGameObject());
  EXPECT_EQ(LogCount("snapped J"), 1u);
  EXPECT_TRUE(ArrowsShown());
}

TEST_F(CircleJunctionTest, ACentreArrowHandsThePieceToItsWheelWhichCarriesItOut) {
  BuildWithJunction();
  Press(0, 1, RED);
  TurnTo(0, SpawnAngle(0), 0);
  GameObject& piece = PieceNumbered(1)->GetGameObject();

  puzzle().ClickedCenterArrowButtons(&arrowRecord("J", 2));
  StepSeconds(0.4);
  EXPECT_TRUE(LogContains("arrow pressed"));
  EXPECT_EQ(piece.Parent(), &wheel(2).GetGameObject());
  EXPECT_TRUE(wheel(2).wheelIsActive);
  EXPECT_FALSE(wheel(0).wheelIsActive);
  // Handing over moves nothing: the piece is still the junction's.
  EXPECT_EQ(target("J").gObjAttached1.Get(), &piece);
  EXPECT_LT(glm::distance(piece.GetTransform().Position(), OnCircle(0)), 1e-4f);

  // Its old wheel turns without it.
  Turn(0, 90);
  EXPECT_EQ(target("J").gObjAttached1.Get(), &piece);

  // Its new wheel carries it out of the junction, which empties and locks its arrows again.
  Turn(2, 45);
  EXPECT_LT(glm::distance(piece.GetTransform().Position(), OnCircle(45)), 1e-4f);
  EXPECT_FALSE(target("J").gObjAttached1);
  EXPECT_FALSE(ArrowsShown());
  EXPECT_TRUE(LockedShown());
  EXPECT_EQ(target("J").Txt->GetText(), "");
}

// Decided: an arrow pressed while its junction holds no piece changes nothing at all - no list,
// no highlight, no error.
TEST_F(CircleJunctionTest, ACentreArrowOfAnEmptyJunctionDoesNothing) {
  BuildWithJunction();
  Press(1, 2, BLUE);  // wheel 1 is lit
  StepSeconds(0.4);
  puzzle().ClickedCenterArrowButtons(&arrowRecord("J", 0));
  StepSeconds(0.4);
  EXPECT_FALSE(LogContains("arrow pressed"));
  EXPECT_TRUE(wheel(1).wheelIsActive);
  EXPECT_FALSE(wheel(0).wheelIsActive);
  EXPECT_EQ(PieceNumbered(2)->GetGameObject().Parent(), &wheel(1).GetGameObject());
}

TEST_F(CircleJunctionTest, TheArrowsRippleWhenThePieceArrives) {
  BuildWithJunction();
  Press(0, 1, RED);
  wheel(0).Rotate(-90);
  // Wait for the contact, then look at the first arrow through the ripple.
  ASSERT_TRUE(host().StepUntil([&] { return static_cast<bool>(target("J").gObjAttached1); }, 60));
  GameObject& first = junctionArrow("J", 0);
  GameObject& second = junctionArrow("J", 1);
  const float rest = CirclePuzzleCenterArrowsAnimation::REST_SCALE;
  StepSeconds(0.45);
  EXPECT_FLOAT_EQ(first.GetTransform().LocalScale().x, rest) << "the ripple waits half a second";
  float firstLargest = 0, secondLargest = 0;
  for (int i = 0; i < 30; ++i) {
    StepFrames(1);
    firstLargest = std::max(firstLargest, first.GetTransform().LocalScale().x);
    secondLargest = std::max(secondLargest, second.GetTransform().LocalScale().x);
  }
  EXPECT_GT(firstLargest, rest + 0.05f);
  EXPECT_GT(secondLargest, rest + 0.05f);
  EXPECT_FLOAT_EQ(first.GetTransform().LocalScale().x, rest);
  EXPECT_FLOAT_EQ(second.GetTransform().LocalScale().x, rest);
}

}  // namespace
}  // namespace quillow

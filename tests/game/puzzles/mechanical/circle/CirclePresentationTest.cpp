// The small presentation components of the circle puzzle, stepped through their tweens.
#include <gtest/gtest.h>

#include "game/puzzles/mechanical/circle/CicleMoveDownABit.h"
#include "game/puzzles/mechanical/circle/CircleCenterArrowsIndividualGrow.h"
#include "game/puzzles/mechanical/circle/CircleInactiveCenterArrowInteraction.h"
#include "platform/core/World.h"
#include "platform/framework/ActionList.h"
#include "platform/framework/actions/ActionLogLine.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// Runs three small components of the puzzle in bare scenes and checks what they leave on
// transforms and in the log. Each test builds its objects inside the LoadScene callback and keeps
// pointers to them, then calls a component or switches its object on or off and steps time. Values
// in the middle of a tween are checked as ranges, since they depend on the frame steps, and the
// end values against the constants they must land on.
class CirclePresentationTest : public testing::WorldFixture {};

TEST_F(CirclePresentationTest, AnArrowGrowsAndShrinksInATenthOfASecond) {
  CircleCenterArrowsIndividualGrow* grow = nullptr;
  LoadScene("Arrow", [&](World& w) {
    GameObject& arrow = w.CreateObject("Arrow");
    arrow.GetTransform().SetLocalScale(Vector3(0.75f));
    grow = &arrow.AddComponent<CircleCenterArrowsIndividualGrow>();
  });
  Transform& t = grow->GetTransform();
  grow->Grow();
  StepSeconds(0.05);
  EXPECT_GT(t.LocalScale().x, 0.75f);
  EXPECT_LT(t.LocalScale().x, 1.0f);
  // The two steps add up to 0.11 s, just past the tenth of a second the growth takes, so the scale
  // must now be exactly 1.
  StepSeconds(0.06);
  EXPECT_EQ(t.LocalScale(), Vector3(1.0f));
  grow->Shrink();
  StepSeconds(0.11);
  EXPECT_EQ(t.LocalScale(), Vector3(0.75f));
}

TEST_F(CirclePresentationTest, ShownObjectsComeForwardAndHiddenOnesEaseBack) {
  GameObject* arrows = nullptr;
  LoadScene("Arrows", [&](World& w) {
    arrows = &w.CreateObject("Arrows");
    arrows->GetTransform().SetLocalPosition({0.3f, 0.4f, 0});
    arrows->AddComponent<CicleMoveDownABit>();
    // Starts hidden, so the SetActive(true) below is a real change from inactive to active.
    arrows->SetActive(false);
  });
  Transform& t = arrows->GetTransform();
  arrows->SetActive(true);
  StepFrames(1);
  EXPECT_LT(t.LocalPosition().z, CicleMoveDownABit::REST_Z + 1e-4f) << "it starts from the resting depth at once";
  // SHOWN_Z is the smaller of the two depths, so coming forward means z falls.
  EXPECT_GT(t.LocalPosition().z, CicleMoveDownABit::SHOWN_Z);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(t.LocalPosition().z, CicleMoveDownABit::SHOWN_Z);

  arrows->SetActive(false);
  // The object is inactive from here on, yet its depth must keep easing: still between the two
  // depths after 0.5 s, at rest after 1.05 s.
  StepSeconds(0.5);
  EXPECT_GT(t.LocalPosition().z, CicleMoveDownABit::SHOWN_Z);
  EXPECT_LT(t.LocalPosition().z, CicleMoveDownABit::REST_Z);
  StepSeconds(0.55);
  EXPECT_FLOAT_EQ(t.LocalPosition().z, CicleMoveDownABit::REST_Z);
  // Only the depth moves.
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.3f);
  EXPECT_FLOAT_EQ(t.LocalPosition().y, 0.4f);
}

TEST_F(CirclePresentationTest, AnInactiveArrowRunsItsListAndNothingWithoutOne) {
  CircleInactiveCenterArrowInteraction* withList = nullptr;
  CircleInactiveCenterArrowInteraction* withoutList = nullptr;
  LoadScene("Locked", [&](World& w) {
    auto& list = w.CreateObject("Locked List").AddComponent<ActionList>();
    list.Add<ActionLogLine>("the junction is empty");
    withList = &w.CreateObject("Locked").AddComponent<CircleInactiveCenterArrowInteraction>();
    withList->ArrowPressedInactive = &list;
    withoutList = &w.CreateObject("Bare").AddComponent<CircleInactiveCenterArrowInteraction>();
  });
  withList->Pressed();
  withList->Pressed();
  withoutList->Pressed();
  StepFrames(1);
  // Two presses with a list give two lines; the press without one must pass quietly and add none.
  EXPECT_EQ(LogCount("the junction is empty"), 2u);
}

}  // namespace
}  // namespace quillow

// Solving targets with the right sum and colours, and completing the puzzle.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <string>
#include <vector>

#include "game/puzzles/mechanical/circle/CirclePuzzleColours.h"
#include "tests/game/puzzles/mechanical/circle/CircleRig.h"

namespace quillow {
namespace {

using testing::BLUE;
using testing::GREEN;
using testing::RED;

class CircleSolveTest : public testing::CircleRigTest {
 protected:
  // Brings a new piece of the wheel to the angle, where a target waits.
  void Deliver(int wheelIndex, int number, Color colour, float angle) {
    Press(wheelIndex, number, colour);
    TurnTo(wheelIndex, SpawnAngle(wheelIndex), angle);
  }
};

TEST_F(CircleSolveTest, ATargetIsSolvedByItsSumAndBothItsColoursInEitherOrder) {
  struct Case {
    const char* label;
    int correctNumber;
    Color correct1, correct2;
    Color first, second;
    bool solved;
    std::vector<const char*> lines;  // written, in this order
    std::vector<const char*> absent;
  };
  const char* number = "CorrectNumber";
  const char* colour1 = "CorrectColour1";
  const char* solvedLine = "Correct Number and Colour 1 & 2  -- This target is solved!!!";
  const Case cases[] = {
      {"right sum and colours", 7, RED, BLUE, RED, BLUE, true, {number, colour1, solvedLine}, {}},
      {"colours in the other order", 7, BLUE, RED, RED, BLUE, true, {number, colour1, solvedLine}, {}},
      {"wrong second colour", 7, RED, BLUE, RED, GREEN, false, {number, colour1}, {solvedLine}},
      {"wrong first colour", 7, GREEN, BLUE, RED, BLUE, false, {number}, {colour1, solvedLine}},
      {"wrong sum", 8, RED, BLUE, RED, BLUE, false, {}, {number}},
      // Decided: a white correct colour never matches an empty slot, so one piece never solves.
      {"white correct colour, one piece",
       3,
       RED,
       Color::White(),
       RED,
       Color::White(),
       false,
       {number, colour1},
       {solvedLine}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    BuildRig({2, {{"T", 0, c.correctNumber, c.correct1, c.correct2}}, {}});
    Deliver(0, 3, c.first, 0);
    if (!IsEmptySlotColour(c.second)) Deliver(1, 4, c.second, 0);
    StepFrames(2);

    const CirclePuzzleTargetPos& t = target("T");
    EXPECT_EQ(t.solved, c.solved);
    const auto messages = world().Log().Messages();
    auto at = messages.begin();
    for (const char* line : c.lines) {
      at = std::find(at, messages.end(), std::string(line));
      EXPECT_NE(at, messages.end()) << line;
    }
    for (const char* line : c.absent) EXPECT_FALSE(LogContains(line)) << line;
    EXPECT_EQ(LogContains("solved T"), c.solved);
    EXPECT_EQ(LivePieces().empty(), c.solved);
  }
}

TEST_F(CircleSolveTest, SolvingDestroysThePiecesFreesTheirNumbersAndHidesTheMarkers) {
  BuildRig({2, {{"T", 0, 7, RED, BLUE}}, {}});
  Deliver(0, 3, RED, 0);
  Deliver(1, 4, BLUE, 0);
  StepFrames(1);

  const CirclePuzzleTargetPos& t = target("T");
  ASSERT_TRUE(t.solved);
  EXPECT_TRUE(LivePieces().empty());
  EXPECT_TRUE(puzzle().allMovingPieces.empty());
  EXPECT_FALSE(t.gObjAttached1);
  EXPECT_FALSE(t.gObjAttached2);
  EXPECT_EQ(t.number1 + t.number2, 0);
  EXPECT_TRUE(IsEmptySlotColour(t.colour1) && IsEmptySlotColour(t.colour2));
  EXPECT_TRUE(IsEmptySlotColour(t.spriteR->GetColor()));
  EXPECT_EQ(t.Txt->GetText(), "");
  EXPECT_FALSE(t.solvedSprite->GetGameObject().ActiveSelf());
  EXPECT_FALSE(t.solvedSpriteRing->GetGameObject().ActiveSelf());
  EXPECT_FALSE(t.SolvedTxt->GetGameObject().ActiveSelf());
  EXPECT_FALSE(wheel(0).wheelIsActive || wheel(1).wheelIsActive);

  // The numbers can be made again, and the solved target stays solved as pieces pass it.
  Deliver(0, 3, RED, 0);
  EXPECT_TRUE(PieceNumbered(3));
  EXPECT_EQ(t.Txt->GetText(), "3");
  Turn(0, -90);
  EXPECT_TRUE(t.solved);
  EXPECT_EQ(t.Txt->GetText(), "");
  EXPECT_EQ(LogCount("solved T"), 1u);
}

TEST_F(CircleSolveTest, ThePuzzleIsCompleteWhenEveryListedTargetIsSolved) {
  // Targets at 0 (A) and 270 (B) degrees; C at 180 degrees is not listed.
  struct Case {
    const char* label;
    bool listA, listB;
    std::vector<const char*> solveOrder;
    std::vector<bool> completeAfter;  // after each solve
  };
  const Case cases[] = {
      {"both listed", true, true, {"A", "B"}, {false, true}},
      {"an unlisted target does not count", true, false, {"C", "A"}, {false, true}},
      {"nothing listed: the first solve completes", false, false, {"C"}, {true}},
  };
  const std::map<std::string, float> angles{{"A", 0}, {"B", 270}, {"C", 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    BuildRig({2,
              {{"A", 0, 5, RED, BLUE, false, c.listA},
               {"B", 270, 5, RED, BLUE, false, c.listB},
               {"C", 180, 5, RED, BLUE, false, false}},
              {}});
    for (std::size_t i = 0; i < c.solveOrder.size(); ++i) {
      const float angle = angles.at(c.solveOrder[i]);
      // Wheel 0 makes its pieces at 90 degrees and wheel 1 at 135: both go clockwise to the target.
      Press(0, 2, RED);
      Turn(0, -WrapDegrees(90 - angle));
      Press(1, 3, BLUE);
      Turn(1, -WrapDegrees(135 - angle));
      EXPECT_TRUE(target(c.solveOrder[i]).solved) << c.solveOrder[i];
      EXPECT_EQ(LogCount("puzzle complete"), c.completeAfter[i] ? 1u : 0u) << "after " << c.solveOrder[i];
      EXPECT_EQ(LogCount("PuzzleCompletelySolved"), c.completeAfter[i] ? 1u : 0u);
      // Back to the start, so the next pair travels the same way.
      Turn(0, WrapDegrees(90 - angle));
      Turn(1, WrapDegrees(135 - angle));
    }
  }
}

}  // namespace
}  // namespace quillow

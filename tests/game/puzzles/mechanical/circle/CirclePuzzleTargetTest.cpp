// Targets filling and emptying by colour as pieces pass them on turning wheels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/puzzles/mechanical/circle/CirclePuzzleColours.h"
#include "tests/game/puzzles/mechanical/circle/CircleRig.h"

namespace quillow {
namespace {

using testing::BLUE;
using testing::GREEN;
using testing::RED;
using testing::YELLOW;

Color Mix(Color a, Color b) { return {(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2, 1}; }

::testing::AssertionResult SameColour(const Color& a, const Color& b) {
  if (ColoursEqual(a, b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs (" << b.r
                                       << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}

class CircleTargetTest : public testing::CircleRigTest {
 protected:
  // One target at angle 0 that no arrival in these tests solves.
  void BuildWithTarget(int correctNumber = 99) { BuildRig({3, {{"T", 0, correctNumber}}, {}}); }
  struct Arrival {
    int wheel;
    int number;
    Color colour;
  };
  void Arrive(const Arrival& a) {
    Press(a.wheel, a.number, a.colour);
    TurnTo(a.wheel, SpawnAngle(a.wheel), 0);
  }
  Color Shown() { return target("T").spriteR->GetColor(); }
  std::string ShownText() { return target("T").Txt->GetText(); }
};

TEST_F(CircleTargetTest, PiecesFillTheSlotsByColourAndTheTargetShowsSumAndMix) {
  struct Case {
    const char* label;
    std::vector<Arrival> arrivals;
    Color colour1;
    int number1;
    Color colour2;
    int number2;
    Color shown;
    const char* text;
    int snaps;
  };
  const Case cases[] = {
      {"one piece goes into slot 1", {{0, 3, RED}}, RED, 3, Color::White(), 0, RED, "3", 1},
      {"a second colour goes into slot 2", {{0, 3, RED}, {1, 4, BLUE}}, RED, 3, BLUE, 4, Mix(RED, BLUE), "7", 2},
      // Neither slot takes it; the target goes on showing what it holds, slot 1's red 3.
      {"slot 1's colour again is left out", {{0, 3, RED}, {1, 4, RED}}, RED, 3, Color::White(), 0, RED, "3", 2},
      // A full target sends the third piece's wheel back; the piece leaves without touching the
      // slots, even though it shares slot 1's colour.
      {"a third piece bounces off", {{0, 3, RED}, {1, 4, BLUE}, {2, 5, RED}}, RED, 3, BLUE, 4, Mix(RED, BLUE), "7", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    BuildWithTarget();
    for (const Arrival& a : c.arrivals) Arrive(a);
    StepSeconds(1.0);
    const CirclePuzzleTargetPos& t = target("T");
    EXPECT_TRUE(SameColour(t.colour1, c.colour1));
    EXPECT_EQ(t.number1, c.number1);
    EXPECT_TRUE(SameColour(t.colour2, c.colour2));
    EXPECT_EQ(t.number2, c.number2);
    EXPECT_TRUE(SameColour(Shown(), c.shown));
    EXPECT_EQ(ShownText(), c.text);
    EXPECT_EQ(LogCount("snapped T"), static_cast<std::size_t>(c.snaps));
    EXPECT_EQ(t.gObjAttached1.Get(), &PieceNumbered(3)->GetGameObject());
    if (c.number2) EXPECT_EQ(t.gObjAttached2.Get(), &PieceNumbered(c.number2)->GetGameObject());
    else EXPECT_FALSE(t.gObjAttached2);
    EXPECT_FALSE(t.solved);
  }
}

TEST_F(CircleTargetTest, APieceOfTheHeldColourPassingThroughLeavesTheTargetShowingWhatItHolds) {
  BuildWithTarget();
  Arrive({0, 3, RED});
  Arrive({1, 4, RED});
  Turn(1, -45);  // the left-out piece moves on
  StepSeconds(1.0);
  const CirclePuzzleTargetPos& t = target("T");
  EXPECT_EQ(t.gObjAttached1.Get(), &PieceNumbered(3)->GetGameObject());
  EXPECT_EQ(ShownText(), "3");
  EXPECT_TRUE(SameColour(Shown(), RED));
  // A second colour then fills slot 2 and the sum is what the two hold.
  Arrive({2, 5, BLUE});
  StepSeconds(1.0);
  EXPECT_EQ(ShownText(), "8");
  EXPECT_TRUE(SameColour(Shown(), Mix(RED, BLUE)));
}

TEST_F(CircleTargetTest, ThirdPieceSendsItsWheelBackToWhereTheTurnBegan) {
  BuildWithTarget();
  Arrive({0, 3, RED});
  Arrive({1, 4, BLUE});
  Press(2, 5, GREEN);
  wheel(2).Rotate(-180);
  StepSeconds(1.5);
  EXPECT_TRUE(LogContains("wheel: Wheel2"));
  EXPECT_NEAR(DeltaAngle(WheelAngle(2), 0), 0, 1e-3);
  EXPECT_FALSE(wheel(2).isRotating);
}

TEST_F(CircleTargetTest, LeavingClearsTheSlotOfTheLeavingColourAndShowsTheOther) {
  BuildWithTarget();
  Arrive({0, 3, RED});
  Arrive({1, 4, BLUE});

  Turn(0, -90);  // red goes on
  const CirclePuzzleTargetPos& t = target("T");
  EXPECT_TRUE(SameColour(t.colour1, Color::White()));
  EXPECT_EQ(t.number1, 0);
  EXPECT_FALSE(t.gObjAttached1);
  EXPECT_TRUE(SameColour(t.colour2, BLUE));
  EXPECT_TRUE(SameColour(Shown(), BLUE));
  EXPECT_EQ(ShownText(), "4");

  // The free slot 1 takes the next piece, whatever slot 2 holds.
  Arrive({2, 6, YELLOW});
  EXPECT_TRUE(SameColour(t.colour1, YELLOW));
  EXPECT_EQ(ShownText(), "10");
  EXPECT_TRUE(SameColour(Shown(), Mix(YELLOW, BLUE)));
}

TEST_F(CircleTargetTest, SlotsAreClearedByColourSoTwinColoursLeaveTogether) {
  BuildWithTarget();
  Arrive({0, 3, RED});
  Arrive({1, 4, BLUE});
  Turn(0, -90);
  Arrive({2, 6, BLUE});  // slot 1 is free, so the second blue piece is taken there
  ASSERT_TRUE(SameColour(target("T").colour1, BLUE));
  ASSERT_TRUE(SameColour(target("T").colour2, BLUE));

  Turn(2, -90);  // one blue piece leaves: both blue slots are cleared
  EXPECT_FALSE(target("T").gObjAttached1);
  EXPECT_FALSE(target("T").gObjAttached2);
  EXPECT_EQ(ShownText(), "0");
  EXPECT_TRUE(SameColour(Shown(), Color::White()));
}

TEST_F(CircleTargetTest, AnEmptyTargetShowsZeroOnlyWhileItWantsANumberAndIsUnsolved) {
  struct Case {
    const char* label;
    int correctNumber;
    const char* emptyText;
  };
  const Case cases[] = {{"wants a number", 7, "0"}, {"wants none (spawn target)", 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    BuildWithTarget(c.correctNumber);
    Arrive({0, 3, RED});
    EXPECT_EQ(ShownText(), "3");
    Turn(0, -90);
    EXPECT_EQ(ShownText(), c.emptyText);
  }
}

TEST_F(CircleTargetTest, ATakenSpawnTargetLetsNoPieceBeCreated) {
  BuildRig({3, {{"Spawn", SpawnAngle(0)}}, {}});
  numberButton(0, 1, RED).targetPos = &target("Spawn");
  numberButton(0, 2, RED).targetPos = &target("Spawn");
  Press(0, 1, RED);
  ASSERT_TRUE(target("Spawn").gObjAttached1);
  Press(0, 2, RED);
  EXPECT_EQ(LivePieces().size(), 1u);

  Turn(0, -45);  // the first piece moves off the spawn target
  Press(0, 2, RED);
  EXPECT_EQ(LivePieces().size(), 2u);
  EXPECT_TRUE(PieceNumbered(2));
}

}  // namespace
}  // namespace quillow

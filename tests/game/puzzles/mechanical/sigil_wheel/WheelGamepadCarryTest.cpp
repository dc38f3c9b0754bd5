// Carrying a sigil piece with the gamepad: select picks it up at the framework's cursor, the
// piece follows that cursor, and only a press after the release drops it.
#include "tests/game/puzzles/mechanical/sigil_wheel/SigilWheelFixture.h"

namespace quillow {
namespace {

// Drives pieces with select presses at the gamepad cursor and follows the carry through its flags
// and log lines. A press over a resting piece sets gamePadDragging, the release sets
// gamePadReleased, and the next press asks for the drop, which the following pass carries out.
// SetUp attaches the gamepad after loading, since select does nothing to the puzzle before that.
class WheelGamepadCarryTest : public testing::SigilWheelFixture {
 protected:
  void SetUp() override {
    Load();
    AttachGamepad();
  }
};

TEST_F(WheelGamepadCarryTest, PressReleasePressCarriesThePieceAndDropsItOnTheSecondPress) {
  TurnTo(2);  // where the sun locks
  MoveGamepadCursor(PiecePoint(0));
  const Vector3 rest = PiecePosition(0);
  // Taken after TurnTo, so the turns that brought the wheel to index 2 do not count as turns
  // caused by the press below.
  const std::size_t mark = LogMark();

  PressSelect();
  EXPECT_TRUE(LogContains("mouse point: (3.45, 10.00, 1.25)"));
  EXPECT_TRUE(Piece(0).gamePadDragging);
  EXPECT_FALSE(LoggedSince(mark, "Clockwise")) << "the piece, not the wheel, took the press";

  MoveGamepadCursor(GatePoint());
  const Vector3 carried = PiecePosition(0);
  EXPECT_NEAR(carried.x, SigilWheelDemoScene::GatePosition().x, 1e-3f);
  EXPECT_NEAR(carried.z, SigilWheelDemoScene::GatePosition().z, 1e-3f);
  EXPECT_EQ(carried.y, rest.y);
  StepFrames(5);
  EXPECT_TRUE(Piece(0).gamePadDragging) << "holding the press that picked it up does not drop it";

  ReleaseSelect();
  EXPECT_TRUE(Piece(0).gamePadReleased);
  StepSeconds(0.3);
  EXPECT_FALSE(LogContains("distance: ")) << "the release does not drop it either";
  EXPECT_FALSE(Piece(0).solved);

  PressSelect();
  EXPECT_TRUE(LogContains("GamepadUpAndDragging"));
  EXPECT_FALSE(Piece(0).gamePadDragging);
  EXPECT_FALSE(Piece(0).gamePadReleased);
  // The press only clears the two flags and asks for the drop; measuring the distance and locking
  // wait for the frame stepped below.
  EXPECT_FALSE(LogContains("distance: ")) << "the drop follows in the next pass";

  StepFrames(1);
  EXPECT_TRUE(LogContains("distance: "));
  EXPECT_TRUE(Piece(0).solved);
  EXPECT_FALSE(Piece(0).overwriteMouseUp);
  EXPECT_EQ(LogCount("mouse point: "), 1u) << "the dropping press picks nothing up";
}

TEST_F(WheelGamepadCarryTest, APieceCarriedToTheWrongPlaceGlidesBackAndCanBeCarriedAgain) {
  const Vector3 rest = PiecePosition(1);
  MoveGamepadCursor(PiecePoint(1));
  PressSelect();
  ReleaseSelect();
  MoveGamepadCursor(TablePoint());
  PressSelect();
  // The pass that handles this release also carries out the drop asked for by the press before it,
  // so the piece is already gliding.
  ReleaseSelect();
  EXPECT_TRUE(Piece(1).moving);
  StepSeconds(0.1);
  MoveGamepadCursor(PiecePoint(1));
  PressSelect();
  EXPECT_FALSE(Piece(1).gamePadDragging) << "no pick-up while it glides";
  ReleaseSelect();
  StepSeconds(0.6);
  EXPECT_TRUE(VectorsEqual(PiecePosition(1), rest));
  // One pick-up so far: neither the dropping press nor the press during the glide has logged
  // another.
  EXPECT_EQ(LogCount("mouse point: "), 1u);

  MoveGamepadCursor(PiecePoint(1));
  PressSelect();
  EXPECT_EQ(LogCount("mouse point: "), 2u);
  EXPECT_TRUE(Piece(1).gamePadDragging);
}

TEST_F(WheelGamepadCarryTest, AMouseClickAlsoDropsAPieceCarriedWithTheGamepad) {
  MoveGamepadCursor(PiecePoint(0));
  PressSelect();
  ReleaseSelect();
  MoveGamepadCursor(TablePoint());
  // The mouse press stands in for the second select press and takes the same two-pass path to the
  // drop.
  input.PressMouse(TablePoint());
  EXPECT_TRUE(LogContains("GamepadUpAndDragging"));
  StepFrames(1);
  EXPECT_TRUE(LogContains("distance: "));
  EXPECT_TRUE(Piece(0).moving);
}

TEST_F(WheelGamepadCarryTest, SelectUpAnywhereStartsTheSolvedCheck) {
  MoveGamepadCursor(TablePoint());
  PressSelect();
  ReleaseSelect();
  StepSeconds(0.6);
  // No piece was touched, yet the release alone has led to one check.
  EXPECT_EQ(LogCount("SigilWheel NOT yet Solved"), 1u);
}

}  // namespace
}  // namespace quillow

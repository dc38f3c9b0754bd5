// The all-solved check: half a second of game time after every release, the wheel asks whether
// every piece has locked; a solved puzzle answers again at every later release.
#include "tests/game/puzzles/mechanical/sigil_wheel/SigilWheelFixture.h"

namespace quillow {
namespace {

// Tests the delayed check that follows a release and what it sets off: a "NOT yet Solved" line, or
// the solved line with the sound and the solved list. The check is told from the lock itself by
// stepping game time to either side of half a second. SolveOnePieceRoom gives the shortest way to
// a solved puzzle, and its last act is the release that starts the deciding check, so callers need
// only step time.
class WheelSolvedCheckTest : public testing::SigilWheelFixture {
 protected:
  // The only piece of a one-piece room, the sun, locks at index 2.
  void SolveOnePieceRoom() {
    Load({.pieceCount = 1});
    TurnTo(2);
    Drag(PiecePoint(0), GatePoint());
    ASSERT_TRUE(Piece(0).solved);
  }
};

TEST_F(WheelSolvedCheckTest, EveryReleaseChecksHalfAGameSecondLater) {
  Load();
  input.Click(TablePoint());
  StepSeconds(0.4);
  EXPECT_FALSE(LogContains("SigilWheel NOT yet Solved"));
  // Brings the total to 0.55 seconds, just past the delay that 0.4 fell short of.
  StepSeconds(0.15);
  EXPECT_EQ(LogCount("SigilWheel NOT yet Solved"), 1u);

  // Two releases in quick succession do not replace one another's check: 1 + 2 makes the 3 counted
  // below.
  input.Click(TablePoint());
  input.Click(TablePoint());
  StepSeconds(0.6);
  EXPECT_EQ(LogCount("SigilWheel NOT yet Solved"), 3u) << "each release has its own check";

  input.Click(TablePoint());
  // Freezes the clock with a check pending. It must neither run nor get lost, and comes due once
  // time moves again.
  world().Clock().SetTimeScale(0);
  StepSeconds(2);
  EXPECT_EQ(LogCount("SigilWheel NOT yet Solved"), 3u) << "game time stands still";
  world().Clock().SetTimeScale(1);
  StepSeconds(0.6);
  EXPECT_EQ(LogCount("SigilWheel NOT yet Solved"), 4u);
}

TEST_F(WheelSolvedCheckTest, TheLastLockPlaysTheSoundAndRunsTheSolvedListAtTheNextCheck) {
  SolveOnePieceRoom();
  EXPECT_FALSE(LogContains("SigilWheel Solved"));
  StepSeconds(0.55);
  EXPECT_EQ(LogCount("SigilWheel Solved"), 1u);
  EXPECT_EQ(LogCount("Sigil wheel: the seal opens"), 1u);
  EXPECT_TRUE(SoundSource("SigilWheelSolvedSound").IsPlaying());
}

TEST_F(WheelSolvedCheckTest, ASolvedPuzzleRunsItsListAgainAtEveryLaterReleaseUntilMadeNonInteractable) {
  SolveOnePieceRoom();
  StepSeconds(0.6);
  ASSERT_EQ(LogCount("Sigil wheel: the seal opens"), 1u);
  // Lets the sound run out, so that finding it playing in the loop proves it was started again.
  StepSeconds(3);
  ASSERT_FALSE(SoundSource("SigilWheelSolvedSound").IsPlaying());

  // Starts at 2 because the drag that solved the puzzle was the first release.
  for (int release = 2; release <= 4; ++release) {
    input.Click(TablePoint());
    StepSeconds(0.6);
    EXPECT_EQ(LogCount("SigilWheel Solved"), static_cast<std::size_t>(release));
    EXPECT_EQ(LogCount("Sigil wheel: the seal opens"), static_cast<std::size_t>(release));
    EXPECT_TRUE(SoundSource("SigilWheelSolvedSound").IsPlaying());
  }

  Wheel().MakeNonInteractable();
  input.Click(TablePoint());
  StepSeconds(0.6);
  EXPECT_EQ(LogCount("SigilWheel Solved"), 4u);
}

TEST_F(WheelSolvedCheckTest, OnePieceStillLooseKeepsThePuzzleUnsolved) {
  Load({.pieceCount = 2});
  TurnTo(2);
  Drag(PiecePoint(0), GatePoint());
  StepSeconds(0.6);
  EXPECT_TRUE(LogContains("SigilWheel NOT yet Solved"));
  EXPECT_FALSE(LogContains("SigilWheel Solved"));
  EXPECT_FALSE(LogContains("Sigil wheel: the seal opens"));
}

TEST_F(WheelSolvedCheckTest, AWheelWithoutPiecesIsSolvedAtTheFirstRelease) {
  // With no pieces there is none left unlocked, so the first check already passes.
  Load({.pieceCount = 0});
  input.Click(TablePoint());
  StepSeconds(0.6);
  EXPECT_TRUE(LogContains("SigilWheel Solved"));
}

TEST_F(WheelSolvedCheckTest, APieceThatIsGoneCountsAsNotLocked) {
  Load({.pieceCount = 1});
  // Unlike a wheel loaded without pieces, one that has lost its only piece must not pass as
  // solved.
  world().Destroy(*world().Find(SigilWheelDemoScene::PieceName(0)));
  StepFrames(1);
  input.Click(TablePoint());
  StepSeconds(0.6);
  EXPECT_TRUE(LogContains("SigilWheel NOT yet Solved"));
  EXPECT_FALSE(LogContains("SigilWheel Solved"));
}

}  // namespace
}  // namespace quillow

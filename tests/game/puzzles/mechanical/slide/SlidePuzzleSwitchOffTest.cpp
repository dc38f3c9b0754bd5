// A slide board switched off and on again, as a scene does when it hides the puzzle: the whole
// board object made inactive, or only the board's component disabled. Switching off ends the
// board's routines; nothing the player started may be left half done for ever.
#include <functional>
#include <string>

#include "tests/game/puzzles/mechanical/slide/SlidePuzzleFixture.h"

namespace quillow {
namespace {

using testing::SlidePuzzleFixture;

struct SwitchWay {
  const char* label;
  std::function<void(SlidePuzzleController&, bool)> set;
};

const SwitchWay SWITCH_WAYS[] = {
    {"board object inactive", [](SlidePuzzleController& b, bool on) { b.GetGameObject().SetActive(on); }},
    {"board component disabled", [](SlidePuzzleController& b, bool on) { b.SetEnabled(on); }},
};

class SlideSwitchOffTest : public SlidePuzzleFixture {};

TEST_F(SlideSwitchOffTest, APieceSwitchedOffMidSlideLandsOnItsCellAndSlidesAgainOnceOn) {
  for (const SwitchWay& way : SWITCH_WAYS) {
    SCOPED_TRACE(way.label);
    NewWorld();
    Load();
    GameObject& piece = *PieceAt(2, 2);
    ClickCell(2, 2);
    StepFrames(2);
    ASSERT_TRUE(ButtonOf(piece).isMoving);

    way.set(*board, false);
    StepFrames(3);
    way.set(*board, true);
    StepFrames(1);
    EXPECT_FALSE(ButtonOf(piece).isMoving);
    EXPECT_EQ(piece.GetTransform().LocalPosition(), board->PiecesGrid[2].horizontalGridObj[3].pos)
        << "it stands where the board has it";

    ClickCell(2, 3);
    EXPECT_EQ(PieceAt(2, 2), &piece) << "it takes clicks again";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(piece.GetTransform().LocalPosition(), board->PiecesGrid[2].horizontalGridObj[2].pos);
  }
}

// With only the component off, the pieces are still there to be clicked; the board cannot run
// a slide then, so it must not move a piece in its model either.
TEST_F(SlideSwitchOffTest, ClicksWhileTheBoardIsOffChangeNothing) {
  for (const SwitchWay& way : SWITCH_WAYS) {
    SCOPED_TRACE(way.label);
    NewWorld();
    Load();
    GameObject& piece = *PieceAt(2, 2);
    const Vector3 before = piece.GetTransform().LocalPosition();
    way.set(*board, false);
    QuietSounds();
    ClickCell(2, 2);
    StepFrames(40);
    EXPECT_EQ(PieceAt(2, 2), &piece);
    EXPECT_EQ(EmptyCell(), std::make_pair(2, 3));
    EXPECT_FALSE(ButtonOf(piece).isMoving);
    EXPECT_EQ(piece.GetTransform().LocalPosition(), before);
    EXPECT_FALSE(Playing("SlideMovementSound"));

    way.set(*board, true);
    ClickCell(2, 2);
    EXPECT_EQ(PieceAt(2, 3), &piece);
    EXPECT_TRUE(ButtonOf(piece).isMoving);
  }
}

// A solved board ignores every click, so a solved sequence lost to a switch-off could never be
// had again: it runs once the board is back on. Only the scene's own fade-out cancels it.
TEST_F(SlideSwitchOffTest, TheSolvedSequenceCutShortBySwitchingOffRunsOnceTheBoardIsBackOn) {
  struct Case {
    const SwitchWay* way;
    bool sceneFadesOutFirst;
    bool expectSolvedSequence;
  };
  const Case cases[] = {
      {&SWITCH_WAYS[0], false, true},
      {&SWITCH_WAYS[1], false, true},
      {&SWITCH_WAYS[0], true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.way->label) + (c.sceneFadesOutFirst ? ", the scene fades it out first" : ""));
    NewWorld();
    Load();
    const auto last = PlaySolution(true);
    ASSERT_TRUE(last.has_value());
    ClickCell(last->row, last->column);
    ASSERT_TRUE(board->puzzleSolved);
    StepFrames(10);
    if (c.sceneFadesOutFirst) board->FadeOutAllPieces();
    c.way->set(*board, false);
    StepSeconds(2);
    EXPECT_FALSE(LogContains(SlidePuzzleDemoScene::SOLVED_LINE)) << "not while it is off";

    c.way->set(*board, true);
    StepSeconds(0.45);
    EXPECT_FALSE(LogContains(SlidePuzzleDemoScene::SOLVED_LINE)) << "the half second starts again";
    StepSeconds(0.1);
    EXPECT_EQ(LogCount(SlidePuzzleDemoScene::SOLVED_LINE), c.expectSolvedSequence ? 1u : 0u);
    StepSeconds(3);
    EXPECT_EQ(LogCount(SlidePuzzleDemoScene::SOLVED_LINE), c.expectSolvedSequence ? 1u : 0u);
    if (c.expectSolvedSequence) {
      for (GameObject* p : Pieces()) EXPECT_EQ(RendererOf(*p).GetColor().a, 0.0f);
    }

    // Switched off and on once more after the sequence: it does not come again.
    c.way->set(*board, false);
    c.way->set(*board, true);
    StepSeconds(1);
    EXPECT_EQ(LogCount(SlidePuzzleDemoScene::SOLVED_LINE), c.expectSolvedSequence ? 1u : 0u);
  }
}

}  // namespace
}  // namespace quillow

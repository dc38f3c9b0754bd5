// When the slide board counts as solved and what follows: the solved test after every slide,
// the half-second delay, the sound, the action list and the fades, and the second part's rules.
#include <random>
#include <string>

#include "tests/game/puzzles/mechanical/slide/SlidePuzzleFixture.h"

namespace quillow {
namespace {

using testing::SlidePuzzleFixture;

class SlideSolvedTest : public SlidePuzzleFixture {
 protected:
  static float Alpha(GameObject& object) { return RendererOf(object).GetColor().a; }
  std::vector<GameObject*> Markers() {
    std::vector<GameObject*> out;
    for (const auto& ref : board->targetPieces) out.push_back(ref.Get());
    return out;
  }
  int PlaceOf(GameObject& piece) {
    const auto& button = ButtonOf(piece);
    return board->secondPart ? static_cast<int>(button.correctPlace2) : static_cast<int>(button.correctPlace);
  }
  int TargetColumn(int place) {
    const int columns[] = {board->targetIndexFirst, board->targetIndexSecond, board->targetIndexThird,
                           board->targetIndexFourth};
    return columns[place - 1];
  }
  // Every picture gets the same place in both handles.
  void GiveEveryPicture(CorrectPlace place) {
    for (auto& entry : board->pSprites) {
      entry.correctPlace = place;
      entry.correctPlace2 = static_cast<CorrectPlace2>(static_cast<int>(place));
    }
  }
};

TEST_F(SlideSolvedTest, TheSolvedSequenceBeginsHalfASecondAfterTheSolvingClick) {
  struct Case {
    const char* label;
    int tilePixels;
    bool lastSlideLandsFirst;
  };
  // Large pieces take longer than half a second to slide one cell.
  const Case cases[] = {{"small pieces", 160, true}, {"large pieces", 300, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewWorld();
    Load({.tilePixels = c.tilePixels});
    const auto last = PlaySolution(true);
    ASSERT_TRUE(last.has_value());
    GameObject& piece = *PieceAt(last->row, last->column);
    QuietSounds();

    input.PressMouse(CellPoint(last->row, last->column));
    EXPECT_TRUE(board->puzzleSolved) << "the test runs as the slide starts";
    const auto [destRow, destColumn] = std::make_pair(ButtonOf(piece).verticalIndex, ButtonOf(piece).horizontalIndex);
    const Vector3 destination = board->PiecesGrid[destRow].horizontalGridObj[destColumn].pos;
    input.ReleaseMouse();
    StepFrames(28);  // 29 frames after the click's frame: not yet
    EXPECT_FALSE(Playing("SolvedPuzzleSound"));
    EXPECT_FALSE(LogContains(SlidePuzzleDemoScene::SOLVED_LINE));
    for (GameObject* p : Pieces()) EXPECT_EQ(Alpha(*p), 1.0f);
    EXPECT_EQ(ButtonOf(piece).isMoving, !c.lastSlideLandsFirst);
    EXPECT_EQ(Playing("ClickInPlaceSound"), c.lastSlideLandsFirst);

    StepFrames(1);  // 0.5 s of game time after the click
    EXPECT_TRUE(Playing("SolvedPuzzleSound"));
    EXPECT_EQ(LogCount(SlidePuzzleDemoScene::SOLVED_LINE), 1u);
    for (GameObject* p : Pieces()) {
      EXPECT_LT(Alpha(*p), 1.0f);
      EXPECT_FALSE(ButtonOf(*p).isMoving);
    }
    for (GameObject* m : Markers()) EXPECT_LT(Alpha(*m), 0.2f);

    // The fade-out stops an unfinished slide where it is; a landed piece rests on its cell once
    // its shake is over.
    const Vector3 stoppedAt = piece.GetTransform().LocalPosition();
    StepSeconds(3);
    if (c.lastSlideLandsFirst) {
      EXPECT_EQ(piece.GetTransform().LocalPosition(), destination);
    } else {
      EXPECT_GT(glm::distance(stoppedAt, destination), 0.03f);
      EXPECT_EQ(piece.GetTransform().LocalPosition(), stoppedAt);
    }
    for (GameObject* p : Pieces()) EXPECT_EQ(Alpha(*p), 0.0f);
    for (GameObject* m : Markers()) EXPECT_EQ(Alpha(*m), 0.0f);
    EXPECT_EQ(LogCount(SlidePuzzleDemoScene::SOLVED_LINE), 1u);
  }
}

TEST_F(SlideSolvedTest, ASolvedBoardIgnoresClicksAndShowingItAgainOnlyFadesItIn) {
  Load();
  PlaySolution(false);
  ASSERT_TRUE(board->puzzleSolved);
  const auto empty = EmptyCell();
  const int neighbourRow = empty.first > 0 ? empty.first - 1 : empty.first + 1;
  GameObject* neighbour = PieceAt(neighbourRow, empty.second);

  auto expectIgnored = [&](const char* when) {
    SCOPED_TRACE(when);
    QuietSounds();
    ClickCell(neighbourRow, empty.second);
    EXPECT_EQ(PieceAt(neighbourRow, empty.second), neighbour);
    EXPECT_EQ(EmptyCell(), empty);
    EXPECT_FALSE(ButtonOf(*neighbour).isMoving);
    EXPECT_FALSE(Playing("SlideMovementSound"));
  };
  expectIgnored("before the solved sequence");
  StepSeconds(3);
  expectIgnored("faded out");

  const std::vector<GameObject*> pieces = Pieces();
  board->Initialize();
  StepSeconds(3);
  EXPECT_EQ(Pieces(), pieces);
  EXPECT_TRUE(board->puzzleSolved);
  for (GameObject* p : Pieces()) EXPECT_EQ(Alpha(*p), 1.0f);
  for (GameObject* m : Markers()) EXPECT_EQ(Alpha(*m), 0.2f);
  EXPECT_EQ(world().Routines().RunningCount(), 0u) << "every fade has landed";
  expectIgnored("shown again");
  EXPECT_EQ(LogCount(SlidePuzzleDemoScene::SOLVED_LINE), 1u);
}

// Each picture counts only on the target of its own place: a fourth picture on the third target
// does not, and a picture that belongs nowhere never does.
TEST_F(SlideSolvedTest, APieceCountsOnlyOnTheTargetOfItsOwnPlace) {
  struct Case {
    const char* label;
    CorrectPlace place;
    bool countsOnFourthTarget;  // arriving at (2, 3)
    bool countsOnThirdTarget;   // arriving at (2, 2)
  };
  const Case cases[] = {
      {"fourth", CorrectPlace::fourth, true, false},
      {"third", CorrectPlace::third, false, true},
      {"none", CorrectPlace::none, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewWorld();
    Load({.debug = true, .initializeOnLoad = false});
    GiveEveryPicture(c.place);
    board->Initialize();
    StepFrames(1);

    struct Arrival {
      int fromColumn;
      bool counts;
    };
    // (2, 2) slides onto the fourth target, then (2, 1) onto the third.
    for (const Arrival& a : {Arrival{2, c.countsOnFourthTarget}, Arrival{1, c.countsOnThirdTarget}}) {
      SCOPED_TRACE(a.fromColumn);
      GameObject& piece = *PieceAt(2, a.fromColumn);
      const Vector3 cell = board->PiecesGrid[2].horizontalGridObj[a.fromColumn + 1].pos;
      QuietSounds();
      ClickCell(2, a.fromColumn);
      EXPECT_EQ(ButtonOf(piece).isInCorrectSpot, a.counts) << "decided as the slide starts";
      EXPECT_EQ(RendererOf(piece).GetColor() == Color::Green(), a.counts) << "debug tint";
      ASSERT_TRUE(host().StepUntil([&] { return !ButtonOf(piece).isMoving; }, 120));
      EXPECT_EQ(Playing("ClickInPlaceSound"), a.counts);

      // The shake, from the frame of the arrival on, moves the piece about its cell and leaves it
      // exactly there.
      float furthest = 0;
      for (int frame = 0; frame < 12; ++frame) {
        furthest = std::max(furthest, glm::distance(piece.GetTransform().LocalPosition(), cell));
        StepFrames(1);
      }
      EXPECT_EQ(furthest > 0.0f, a.counts);
      EXPECT_LE(furthest, 0.08f * 1.75f);
      EXPECT_EQ(piece.GetTransform().LocalPosition(), cell);
    }
    EXPECT_FALSE(board->puzzleSolved);
    EXPECT_EQ(LogContains("Fourth Piece in place part 1"), c.countsOnFourthTarget);
    EXPECT_EQ(LogContains("Third Piece in place part 1"), c.countsOnThirdTarget);
  }
}

// A long random game: after every slide exactly the pieces on the target of their own place
// count, in debug mode exactly those are green (and none without it), and the board is solved
// exactly when all four places are covered.
TEST_F(SlideSolvedTest, RandomPlayKeepsTheInPlaceMarksTrue) {
  struct Case {
    bool secondPart;
    bool debug;
  };
  for (const Case c : {Case{false, true}, Case{true, true}, Case{false, false}}) {
    const bool secondPart = c.secondPart;
    SCOPED_TRACE(std::string(secondPart ? "second part" : "first part") + (c.debug ? ", debug" : ""));
    NewWorld();
    Load({.debug = c.debug});
    if (secondPart) {
      board->InitSecondPart();
      board->Initialize();
      StepFrames(1);
    }
    std::mt19937 random(secondPart ? 5u : 4u);
    for (int click = 0; click < 150 && !board->puzzleSolved; ++click) {
      // A neighbour of the empty cell, so most clicks slide something.
      const auto [er, ec] = EmptyCell();
      const int dr[] = {-1, 1, 0, 0}, dc[] = {0, 0, -1, 1};
      const int k = static_cast<int>(random() % 4);
      const int r = er + dr[k], col = ec + dc[k];
      if (r < 0 || r >= board->height || col < 0 || col >= board->width) continue;
      ClickCell(r, col);
      if (click % 3 == 0) {
        ASSERT_TRUE(Settle());
      }

      bool covered[4] = {};
      for (int row = 0; row < board->height; ++row)
        for (int column = 0; column < board->width; ++column) {
          GameObject* piece = PieceAt(row, column);
          if (!piece) continue;
          const int place = PlaceOf(*piece);
          const bool expected = row == 2 && place >= 1 && column == TargetColumn(place);
          ASSERT_EQ(ButtonOf(*piece).isInCorrectSpot, expected) << row << "," << column << " place " << place;
          EXPECT_EQ(RendererOf(*piece).GetColor(), expected && c.debug ? Color::Green() : Color::White());
          if (expected) covered[place - 1] = true;
        }
      EXPECT_EQ(board->puzzleSolved, covered[0] && covered[1] && covered[2] && covered[3]);
    }
  }
}

TEST_F(SlideSolvedTest, PicturesSharingAPlaceEachSatisfyItAndTheLastGivesTheMarkersTheirPicture) {
  Load({.debug = true, .initializeOnLoad = false});
  // Pictures 1 and 5 both belong on the first target.
  board->pSprites[4].correctPlace = CorrectPlace::first;
  board->Initialize();
  StepFrames(1);
  const Sprite* lastFirst = nullptr;
  for (const auto& entry : board->pSprites)
    if (entry.correctPlace == CorrectPlace::first) lastFirst = entry.sprite.get();
  EXPECT_EQ(RendererOf(*board->targetPieces[0].Get()).GetSprite().get(), lastFirst);
  EXPECT_EQ(RendererOf(*board->targetPieces[4].Get()).GetSprite().get(), lastFirst);

  PlaySolution(false);
  ASSERT_TRUE(board->puzzleSolved);
  GameObject& onFirst = *PieceAt(2, board->targetIndexFirst);
  const std::string picture = RendererOf(onFirst).GetSprite()->Name();
  EXPECT_TRUE(picture == "SlideTile1" || picture == "SlideTile5") << picture;
  EXPECT_TRUE(LogContains("<color=green>** ALL Pieces are in place **</color>"));
}

TEST_F(SlideSolvedTest, TheSecondPartIsSolvedWithItsOwnPlacesAndReversedTargets) {
  Load({.debug = true});
  board->InitSecondPart();
  board->Initialize();
  StepFrames(1);
  world().Log().Clear();
  PlaySolution(false);
  ASSERT_TRUE(board->puzzleSolved);
  const char* names[] = {"SlideTile5", "SlideTile6", "SlideTile7", "SlideTile8"};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(RendererOf(*PieceAt(2, 3 - k)).GetSprite()->Name(), names[k]);
  for (const char* line : {"First Piece in place part 2", "Second Piece in place part 2", "Third Piece in place part 2",
                           "Fourth Piece in place part 2", "<color=green>** ALL Pieces are in place **</color>"})
    EXPECT_TRUE(LogContains(line)) << line;
  EXPECT_FALSE(LogContains("Piece in place part 1"));
  StepSeconds(0.6);
  EXPECT_EQ(LogCount(SlidePuzzleDemoScene::SOLVED_LINE), 1u);
}

// A fade started on a piece ends the fade that still runs on it, so showing a board while it
// fades out brings it back and both routines end.
TEST_F(SlideSolvedTest, FadingInWhileAFadeOutRunsTakesOverAndLands) {
  Load();
  board->FadeOutAllPieces();
  StepFrames(6);
  for (GameObject* p : Pieces()) ASSERT_LT(Alpha(*p), 0.5f);
  board->Initialize();
  StepSeconds(3);
  for (GameObject* p : Pieces()) EXPECT_EQ(Alpha(*p), 1.0f);
  for (GameObject* m : Markers()) EXPECT_EQ(Alpha(*m), 0.2f);
  EXPECT_EQ(world().Routines().RunningCount(), 0u);
}

TEST_F(SlideSolvedTest, AFadedUnsolvedBoardStillSlidesAndStaysFaded) {
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug tints" : "plain tints");
    NewWorld();
    Load();
    board->DEBUG = debug;
    board->FadeOutAllPieces();
    StepSeconds(3);
    for (GameObject* p : Pieces()) ASSERT_EQ(Alpha(*p), 0.0f);
    GameObject* piece = PieceAt(2, 2);
    ClickCell(2, 2);
    EXPECT_EQ(PieceAt(2, 3), piece);
    EXPECT_TRUE(Playing("SlideMovementSound"));
    // The press re-tints every piece for the solved test; none comes back into view.
    StepSeconds(1);
    for (GameObject* p : Pieces()) EXPECT_EQ(Alpha(*p), 0.0f) << p->Name();
  }
}

}  // namespace
}  // namespace quillow

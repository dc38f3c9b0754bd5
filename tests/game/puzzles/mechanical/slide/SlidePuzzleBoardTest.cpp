// Building the slide board: cell geometry around the origin, the empty cell, the shuffled
// pictures, the eight target markers and what the second part changes.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/ui/RectTransform.h"
#include "tests/game/puzzles/mechanical/slide/SlidePuzzleFixture.h"

namespace quillow {
namespace {

using testing::SlidePuzzleFixture;

// Checks what a finished slide board looks like by reading the controller's own state after the
// demo scene is built. Each test calls Load, which sets the shared board pointer and steps one
// frame, and then compares grid cells, pieces, pictures and markers with values worked out here.
// Tests that vary size or seed call NewWorld before each Load, so every case has its own world and
// log. The second part takes two calls in order: InitSecondPart arms it and the next Initialize
// builds its board.
class SlideBoardTest : public SlidePuzzleFixture {
 protected:
  // The number a debug line carries after its label, or NaN when the line is missing.
  float LoggedNumber(const std::string& label) {
    // rfind with start 0 matches only at the beginning of a line, so this is a prefix test. The
    // first matching line wins: "prefabWidth: 1.7" gives 1.7.
    for (const auto& line : world().Log().Messages())
      if (line.rfind(label, 0) == 0) return std::strtof(line.c_str() + label.size(), nullptr);
    // NaN compares false with everything, so a missing line makes EXPECT_NEAR fail instead of
    // passing as zero.
    return std::nanf("");
  }
  static bool Near(const Vector3& a, const Vector3& b) { return glm::distance(a, b) < 1e-4f; }
  // Looks a picture up by its place in the part now active, because the two parts read different
  // fields of the same entry. If several entries share the place the first is returned; if none
  // has it, nullptr.
  const Sprite* PictureOfPlace(int place) {
    for (const auto& entry : board->pSprites) {
      const int p = board->secondPart ? static_cast<int>(entry.correctPlace2) : static_cast<int>(entry.correctPlace);
      if (p == place) return entry.sprite.get();
    }
    return nullptr;
  }
};

TEST_F(SlideBoardTest, CellsAreLaidOutAroundTheOriginFromThePieceSize) {
  struct Case {
    int width, height, tilePixels;
    float cell, startX, startY;
  };
  // A cell is the tile at 100 pixels per unit plus a gap of 0.1: 160 pixels give 1.6 + 0.1 = 1.7.
  // The start is half the board's span from the origin: four columns give -1.7 * 3 / 2 = -2.55,
  // three rows give 1.7 * 2 / 2 = 1.7.
  const Case cases[] = {
      {4, 3, 160, 1.7f, -2.55f, 1.7f},
      {3, 3, 100, 1.1f, -1.1f, 1.1f},
      {5, 4, 120, 1.3f, -2.6f, 1.95f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // LoggedNumber takes the first match, so lines left over from the previous size would answer
    // for this one.
    NewWorld();
    Load({.width = c.width, .height = c.height, .tilePixels = c.tilePixels, .debug = true});

    EXPECT_NEAR(board->startPosX, c.startX, 1e-4f);
    EXPECT_NEAR(board->startPosY, c.startY, 1e-4f);
    EXPECT_NEAR(LoggedNumber("prefabWidth: "), c.cell, 1e-4f);
    EXPECT_NEAR(LoggedNumber("prefabHeight: "), c.cell, 1e-4f);
    EXPECT_NEAR(LoggedNumber("startPosX: "), c.startX, 1e-4f);
    EXPECT_NEAR(LoggedNumber("startPosY: "), c.startY, 1e-4f);

    ASSERT_EQ(board->PiecesGrid.size(), static_cast<std::size_t>(c.height));
    // One piece fewer than there are cells: a 4x3 board has 12 cells and 11 pieces.
    ASSERT_EQ(board->slidePieces.size(), static_cast<std::size_t>(c.width * c.height - 1));
    for (int r = 0; r < c.height; ++r) {
      ASSERT_EQ(board->PiecesGrid[r].horizontalGridObj.size(), static_cast<std::size_t>(c.width));
      for (int col = 0; col < c.width; ++col) {
        const GridObject& cell = board->PiecesGrid[r].horizontalGridObj[col];
        // Columns grow to the right and rows grow downwards, hence the minus for y. On the 4x3
        // board the last cell is at (-2.55 + 5.1, 1.7 - 3.4) = (2.55, -1.7).
        const Vector3 expected{c.startX + c.cell * col, c.startY - c.cell * r, 0};
        EXPECT_TRUE(Near(cell.pos, expected)) << r << "," << col;
        EXPECT_EQ(cell.vertIndex, r);
        EXPECT_EQ(cell.horiIndex, col);
        // The bottom right cell has no piece, and its reading-order index (11 on a 4x3 board)
        // would be one past the end of slidePieces.
        if (r == c.height - 1 && col == c.width - 1) continue;
        // Pieces are made in reading order, stand on their cell, and know it.
        GameObject* piece = board->slidePieces[r * c.width + col].Get();
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(cell.gameObj.Get(), piece);
        EXPECT_TRUE(Near(piece->GetTransform().Position(), expected));
        EXPECT_EQ(piece->GetTransform().Parent(), &board->GetTransform());
        EXPECT_EQ(ButtonOf(*piece).verticalIndex, r);
        EXPECT_EQ(ButtonOf(*piece).horizontalIndex, col);
        EXPECT_EQ(ButtonOf(*piece).controller.Get(), board);
      }
    }
  }
}

TEST_F(SlideBoardTest, DebugLinesStayOutOfTheLogWithoutDebug) {
  Load();
  EXPECT_FALSE(LogContains("prefabWidth: "));
  EXPECT_FALSE(LogContains("startPosX: "));
}

TEST_F(SlideBoardTest, TheEmptyCellStartsAtTheBottomRightOfEveryBuild) {
  struct Case {
    int width, height;
    std::uint64_t seed;
  };
  // The 4x3 board appears with two seeds to show that the shuffle does not decide where the empty
  // cell is.
  const Case cases[] = {{4, 3, 1}, {4, 3, 7}, {3, 3, 2}, {5, 4, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " seed " + std::to_string(c.seed));
    WorldConfig config = DefaultConfig();
    config.seed = c.seed;
    NewWorld(config);
    Load({.width = c.width, .height = c.height, .tilePixels = 100});
    EXPECT_EQ(EmptyCell(), std::make_pair(c.height - 1, c.width - 1));

    // Move the empty cell away, then build the second part's board: it starts at the bottom
    // right again.
    ClickCell(c.height - 1, c.width - 2);
    // The grid already changes when a slide starts, so waiting here is what makes sure no piece is
    // still moving when the board is replaced.
    ASSERT_TRUE(Settle());
    ASSERT_EQ(EmptyCell(), std::make_pair(c.height - 1, c.width - 2));
    // Without this call Initialize would only show the existing board again, and the empty cell
    // would stay where the click left it.
    board->InitSecondPart();
    board->Initialize();
    StepFrames(1);
    EXPECT_EQ(EmptyCell(), std::make_pair(c.height - 1, c.width - 1));
    // A click on that cell finds no piece.
    const auto before = board->PiecesGrid[c.height - 1].horizontalGridObj[c.width - 2].gameObj.Get();
    // The piece to the left could slide into this cell, so it is the one remembered above and
    // compared below.
    ClickCell(c.height - 1, c.width - 1);
    StepFrames(5);
    EXPECT_EQ(EmptyCell(), std::make_pair(c.height - 1, c.width - 1));
    EXPECT_EQ(board->PiecesGrid[c.height - 1].horizontalGridObj[c.width - 2].gameObj.Get(), before);
  }
}

TEST_F(SlideBoardTest, EveryBuildShufflesThePicturesWithTheRunsRandomSource) {
  // The lambda reads board when it is called, so the same one serves after every Load.
  auto picturesOnPieces = [this] {
    std::vector<const Sprite*> out;
    for (GameObject* piece : Pieces()) out.push_back(RendererOf(*piece).GetSprite().get());
    return out;
  };
  WorldConfig config = DefaultConfig();
  config.seed = 11;
  NewWorld(config);
  Load();
  const auto firstBuild = picturesOnPieces();
  // Names are copied as strings because the comparison reaches across worlds, where sprite
  // addresses say nothing about equal pictures.
  std::vector<std::string> firstNames;
  for (const Sprite* s : firstBuild) firstNames.push_back(s->Name());
  // Every picture stands on exactly one piece, in the order of the shuffled array.
  std::set<const Sprite*> distinct(firstBuild.begin(), firstBuild.end());
  // A set drops duplicates, so equal sizes mean that no picture was dealt twice.
  EXPECT_EQ(distinct.size(), firstBuild.size());
  for (std::size_t i = 0; i < firstBuild.size(); ++i) EXPECT_EQ(firstBuild[i], board->pSprites[i].sprite.get());

  // The same seed shuffles the same way; another seed does not.
  NewWorld(config);
  Load();
  std::vector<std::string> again;
  for (const Sprite* s : picturesOnPieces()) again.push_back(s->Name());
  EXPECT_EQ(again, firstNames);
  config.seed = 12;
  NewWorld(config);
  Load();
  std::vector<std::string> other;
  for (const Sprite* s : picturesOnPieces()) other.push_back(s->Name());
  EXPECT_NE(other, firstNames);

  // The pieces carry the places of their pictures.
  for (std::size_t i = 0; i < board->slidePieces.size(); ++i)
    EXPECT_EQ(ButtonOf(*board->slidePieces[i].Get()).correctPlace, board->pSprites[i].correctPlace);
}

TEST_F(SlideBoardTest, MarkersStandOnTheFourTargetCellsAndBelowTheBoardWithTheirPictures) {
  Load();
  // Entries 0 to 3 are the markers on the board and 4 to 7 those below it, both in order of place.
  // The loop relies on this when it pairs k with 4 + k.
  ASSERT_EQ(board->targetPieces.size(), 8u);
  const int columns[] = {board->targetIndexFirst, board->targetIndexSecond, board->targetIndexThird,
                         board->targetIndexFourth};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    GameObject& onBoard = *board->targetPieces[k].Get();
    GameObject& below = *board->targetPieces[4 + k].Get();
    // The targets lie in row 2, counted from the top, which is the bottom row of this board.
    EXPECT_TRUE(Near(onBoard.GetTransform().Position(), board->PiecesGrid[2].horizontalGridObj[columns[k]].pos));
    const Vector2 anchored = board->bottomTargets[k]->AnchoredPosition();
    // The anchored position of the bottom target is taken directly as world x and y, with z at 0.
    EXPECT_TRUE(Near(below.GetTransform().Position(), Vector3(anchored, 0)));
    EXPECT_TRUE(Near(below.GetTransform().LocalScale(), Vector3(0.8f)));
    EXPECT_TRUE(Near(onBoard.GetTransform().LocalScale(), Vector3(1.0f)));
    EXPECT_EQ(onBoard.GetTransform().Parent(), &board->GetTransform());
    EXPECT_EQ(below.GetTransform().Parent(), &board->GetTransform());
    // Places count from 1 and k from 0, so marker 0 shows the picture of place 1.
    EXPECT_EQ(RendererOf(onBoard).GetSprite().get(), PictureOfPlace(k + 1));
    EXPECT_EQ(RendererOf(below).GetSprite().get(), PictureOfPlace(k + 1));
  }
  // Nothing is mirrored in the first part.
  for (GameObject* piece : Pieces()) EXPECT_FALSE(RendererOf(*piece).FlipX());
  for (const auto& marker : board->targetPieces) EXPECT_FALSE(RendererOf(*marker.Get()).FlipX());
}

TEST_F(SlideBoardTest, TheSecondPartReversesTheTargetsAndMirrorsTheFourthPicture) {
  Load();
  std::vector<Vector2> firstPartBottom;
  // The positions are copied before the second part is armed, so that the reversed order can be
  // checked against them later.
  for (const auto& target : board->bottomTargets) firstPartBottom.push_back(target->AnchoredPosition());
  const std::vector<GameObject*> firstPartPieces = Pieces();

  board->InitSecondPart();
  EXPECT_TRUE(LogContains("InitSecondPart: True"));
  EXPECT_EQ(std::vector<int>(
                {board->targetIndexFirst, board->targetIndexSecond, board->targetIndexThird, board->targetIndexFourth}),
            std::vector<int>({3, 2, 1, 0}));
  // Armed only: the old board stays until the next build.
  EXPECT_EQ(Pieces(), firstPartPieces);

  board->Initialize();
  StepFrames(1);
  // Old pieces are compared by address only and must not be dereferenced here, since the new build
  // has replaced them.
  for (GameObject* piece : Pieces())
    EXPECT_EQ(std::find(firstPartPieces.begin(), firstPartPieces.end(), piece), firstPartPieces.end());
  ASSERT_EQ(board->targetPieces.size(), 8u);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    GameObject& onBoard = *board->targetPieces[k].Get();
    GameObject& below = *board->targetPieces[4 + k].Get();
    // Column 3 - k follows from the reversed indices: the first target is now in column 3 and the
    // fourth in column 0. The markers below the board swap in the same way.
    EXPECT_TRUE(Near(onBoard.GetTransform().Position(), board->PiecesGrid[2].horizontalGridObj[3 - k].pos));
    EXPECT_TRUE(Near(below.GetTransform().Position(), Vector3(firstPartBottom[3 - k], 0)));
    EXPECT_EQ(RendererOf(onBoard).GetSprite().get(), PictureOfPlace(k + 1));
    EXPECT_EQ(RendererOf(below).GetSprite().get(), PictureOfPlace(k + 1));
    EXPECT_EQ(RendererOf(onBoard).FlipX(), k == 3);
    EXPECT_EQ(RendererOf(below).FlipX(), k == 3);
  }
  int mirrored = 0;
  for (GameObject* piece : Pieces()) {
    const bool fourth = ButtonOf(*piece).correctPlace2 == CorrectPlace2::fourth;
    EXPECT_EQ(RendererOf(*piece).FlipX(), fourth);
    // The bool adds 0 or 1. The count is needed because the loop alone would also pass if no piece
    // carried the fourth place.
    mirrored += fourth;
  }
  EXPECT_EQ(mirrored, 1);

  // A later Initialize in the second part only shows the board again.
  const std::vector<GameObject*> secondPartPieces = Pieces();
  // This time InitSecondPart is not called first, so nothing is armed. The same addresses in the
  // same order show that no piece was rebuilt.
  board->Initialize();
  StepFrames(1);
  EXPECT_EQ(Pieces(), secondPartPieces);
}

}  // namespace
}  // namespace quillow

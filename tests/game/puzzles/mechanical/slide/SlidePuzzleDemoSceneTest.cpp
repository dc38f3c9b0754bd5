// The demo scene as the quillow program shows it: every piece visible in its own colour, the
// target markers visible, and the solver's clicks solving it through input.
#include <set>
#include <tuple>

#include "platform/render/Compositor.h"
#include "tests/game/puzzles/mechanical/slide/SlidePuzzleFixture.h"

namespace quillow {
namespace {

using testing::SlidePuzzleFixture;

class SlideDemoSceneTest : public SlidePuzzleFixture {
 protected:
  // The frame's pixel at a world point near an object: inside a tile's face, off its number and
  // its corner flag, when the offset is (-0.4, -0.55) on a 1.6-unit tile.
  Color32 PixelAt(GameObject& object, Vector2 offset) {
    const Vector3 p = Camera::Main(world())->WorldToScreenPoint(object.GetTransform().Position() + Vector3(offset, 0));
    return world().Get<Compositor>().Frame().GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  static bool IsBackground(Color32 c) { return c.r < 40 && c.g < 40 && c.b < 50; }
};

TEST_F(SlideDemoSceneTest, TheFrameShowsEveryPieceInItsOwnColourAndTheTargets) {
  WorldConfig config = DefaultConfig();
  config.device.screenWidth = 640;
  config.device.screenHeight = 360;
  NewWorld(config);
  Load();
  world().Get<Compositor>().Compose();
  const Vector2 face{-0.4f, -0.55f};
  std::set<std::tuple<int, int, int>> colours;
  for (GameObject* piece : Pieces()) {
    const Color32 pixel = PixelAt(*piece, face);
    EXPECT_FALSE(IsBackground(pixel)) << piece->Name();
    colours.insert({pixel.r / 8, pixel.g / 8, pixel.b / 8});
  }
  EXPECT_EQ(colours.size(), board->slidePieces.size());

  // The faint markers show: on the empty cell (the fourth target) and the four below the
  // board, each changes what its place looks like.
  for (int k : {3, 4, 5, 6, 7}) {
    SCOPED_TRACE(k);
    GameObject& marker = *board->targetPieces[k].Get();
    const Vector2 inside = k == 3 ? face : face * 0.8f;
    const Color32 shown = PixelAt(marker, inside);
    RendererOf(marker).SetEnabled(false);
    world().Get<Compositor>().Compose();
    EXPECT_NE(PixelAt(marker, inside), shown);
    RendererOf(marker).SetEnabled(true);
    world().Get<Compositor>().Compose();
  }
}

TEST_F(SlideDemoSceneTest, TheSolversClicksSolveBoardsOfEverySizeInBothParts) {
  struct Case {
    int width, height;
    bool secondPart;
  };
  const Case cases[] = {{4, 3, false}, {4, 3, true}, {5, 3, false}, {4, 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.secondPart ? " second" : " first"));
    NewWorld();
    Load({.width = c.width, .height = c.height, .tilePixels = 100});
    if (c.secondPart) {
      board->InitSecondPart();
      board->Initialize();
      StepFrames(1);
    }
    PlaySolution(false);
    EXPECT_TRUE(board->puzzleSolved);
    StepSeconds(0.6);
    EXPECT_EQ(LogCount(SlidePuzzleDemoScene::SOLVED_LINE), 1u);
  }
}

TEST_F(SlideDemoSceneTest, TheSolverHasNoAnswerForAPlaceWithoutAPicture) {
  Load({.initializeOnLoad = false});
  for (auto& entry : board->pSprites)
    if (entry.correctPlace == CorrectPlace::third) entry.correctPlace = CorrectPlace::none;
  board->Initialize();
  EXPECT_FALSE(SlidePuzzleSolver::Solve(*board).has_value());
}

}  // namespace
}  // namespace quillow

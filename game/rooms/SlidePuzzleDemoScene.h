#pragma once
// A complete slide-puzzle scene built without assets: a camera, a backdrop, the board with its
// pieces (coloured number tiles drawn into textures), the four bottom target slots, the three
// sounds and a solved action list that writes a line to the log. Tests, the benchmark and the
// quillow program's autoplay all play this scene through real input.
#include <memory>
#include <string>
#include <vector>

#include "game/puzzles/mechanical/slide/PieceSprites.h"
#include "platform/core/MathUtil.h"

namespace quillow {

class SlidePuzzleController;
class Texture;
class World;

class SlidePuzzleDemoScene {
 public:
  static constexpr const char* SCENE_NAME = "SlidePuzzle";
  // What the solved action list writes to the engine log.
  static constexpr const char* SOLVED_LINE = "Slide puzzle solved";
  // Pixels of a picture per world unit.
  static constexpr float PIXELS_PER_UNIT = 100.0f;

  struct Options {
    int width = 4;
    int height = 3;
    // Side of a piece's picture in pixels (PIXELS_PER_UNIT to a world unit).
    int tilePixels = 160;
    bool debug = false;
    // Builds the board as the scene loads; off, the scene calls Initialize itself.
    bool initializeOnLoad = true;
  };

  SlidePuzzleDemoScene() = delete;

  // Registers the scene under SCENE_NAME.
  static void Register(World& world, const Options& options);
  static void Register(World& world) { Register(world, Options{}); }
  // The scene's builder: creates every object into the world and gives back the board.
  static SlidePuzzleController& Build(World& world, const Options& options);
  // The board of the loaded scene, or null.
  static SlidePuzzleController* FindController(World& world);
  // Where the centre of a board cell shows on the screen, through the main camera (pixels from
  // the bottom left); (-1, -1) without a camera or for a cell off the board.
  static Vector2 CellScreenPoint(World& world, const SlidePuzzleController& board, int row, int column);

  // The pictures: one numbered tile per piece; numbers 1 to 4 belong on the targets in the
  // first part, 5 to 8 in the second (1 to 4 again, reversed, on boards with fewer pieces).
  static std::vector<PieceSprites> MakePictures(int count, int tilePixels);
  // One tile picture: a colour, a darker rim, its number and a corner flag that shows mirroring.
  static std::shared_ptr<Texture> MakeTileTexture(int number, int count, int tilePixels);
};

}  // namespace quillow

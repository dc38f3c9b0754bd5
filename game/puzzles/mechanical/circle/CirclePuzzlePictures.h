#pragma once
// The circle room's generated pictures: wheel rings, centre arrows, pieces, targets, junctions,
// hints, buttons and the veil, each painted from a shading function with 3 x 3 samples per pixel.
//
// The pictures are the same on every build, so their pixels are painted once per process and
// kept; a build makes textures of its own from them (MakeSprite), so two rooms, built one after
// the other or in two worlds, never share a texture and each counts its own uploads.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Color32.h"

namespace quillow {

class Sprite;

// Finished pixels of one picture, row by row from the bottom, centred on its pivot.
struct PaintedPicture {
  std::string name;
  int width = 0;
  int height = 0;
  float pixelsPerUnit = 100.0f;
  std::vector<Color32> pixels;
};

class CirclePuzzlePictures {
 public:
  // Sizes the room lays its objects out by, in world units.
  static constexpr float PIECE_RADIUS = 0.22f;
  static constexpr float TARGET_RADIUS = 0.27f;
  static constexpr float BUTTON_RADIUS = 0.21f;
  static constexpr float JUNCTION_ARROW_DISTANCE = 0.43f;

  PaintedPicture ring, centreArrow, piece, target, junction, spawn, hintRing, hintGlow, dot, arrow, glint, turnDefault,
      turnHighlight, numberButton, frame;

  // Painted on first use, then kept for the life of the process (safe from any thread).
  static const CirclePuzzlePictures& Shared();
  // Every picture painted afresh: what Shared() paints the first time.
  static CirclePuzzlePictures Paint();

  // A junction's four arrows, greyed, pointing along the given directions (degrees), in one
  // picture named "<junction> Locked Arrows". Kept per name and directions like Shared().
  static const PaintedPicture& LockedArrows(const std::string& junction, const std::vector<float>& directions);
  static PaintedPicture PaintLockedArrows(const std::string& junction, const std::vector<float>& directions);

  // A sprite (pivot in the middle) over a new texture holding the picture's pixels, uploaded.
  static std::shared_ptr<Sprite> MakeSprite(const PaintedPicture& picture);
};

}  // namespace quillow

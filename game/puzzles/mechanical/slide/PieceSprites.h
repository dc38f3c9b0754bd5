#pragma once
// One picture of the slide puzzle and where it belongs in each part. The scene sets up an array of
// them; every build of the board shuffles that array.
#include <memory>

#include "game/puzzles/mechanical/slide/CorrectPlace.h"
#include "game/puzzles/mechanical/slide/CorrectPlace2.h"
#include "platform/render/Sprite.h"

namespace quillow {

struct PieceSprites {
  std::shared_ptr<Sprite> sprite;
  CorrectPlace correctPlace = CorrectPlace::none;
  CorrectPlace2 correctPlace2 = CorrectPlace2::none;
};

}  // namespace quillow

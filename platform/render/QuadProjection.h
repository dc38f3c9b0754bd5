#pragma once
// Where a quad (the unit square under a screen transform) lands on the screen, as the frame's
// painters need it: the screen box of its corners and the transform back from screen to unit
// square. Empty when a corner lies behind the eye (w <= 0) or the quad is seen edge-on.
#include <optional>

#include <glm/glm.hpp>

namespace quillow {

struct QuadProjection {
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  glm::dmat3 toUnit{1.0};

  static std::optional<QuadProjection> Of(const glm::mat3& unitToScreen);
};

}  // namespace quillow

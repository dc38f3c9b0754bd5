/*
 * Turns a unit-square-to-screen matrix into its inverse plus the screen bounds of the projected
 * corners, or nothing when a corner or the determinant fails its test.
 */
#include "platform/render/QuadProjection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillow {

std::optional<QuadProjection> QuadProjection::Of(const glm::mat3& unitToScreen) {
  QuadProjection q;
  q.minX = std::numeric_limits<double>::infinity();
  q.maxX = -q.minX;
  q.minY = q.minX;
  q.maxY = -q.minX;
  for (int corner = 0; corner < 4; ++corner) {
    const glm::vec3 p = unitToScreen * glm::vec3(corner & 1, (corner >> 1) & 1, 1);
    // Negated so that a NaN depth is rejected too, before anything is divided by it.
    if (!(p.z > 0)) return std::nullopt;
    q.minX = std::min(q.minX, double(p.x / p.z));
    q.maxX = std::max(q.maxX, double(p.x / p.z));
    q.minY = std::min(q.minY, double(p.y / p.z));
    q.maxY = std::max(q.maxY, double(p.y / p.z));
  }
  const glm::dmat3 toScreen(unitToScreen);
  const double det = glm::determinant(toScreen);
  // A quad collapsed to zero width has determinant 0, hence no inverse.
  if (!std::isfinite(det) || std::abs(det) < 1e-12) return std::nullopt;
  q.toUnit = glm::inverse(toScreen);
  return q;
}

}  // namespace quillow

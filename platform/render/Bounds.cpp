/*
 * Box tests and growth done on the two corners, which are derived from centre and size on each
 * call; faces count as inside, so boxes that merely touch intersect.
 */
#include "platform/render/Bounds.h"

namespace quillow {

bool Bounds::Contains(const Vector3& point) const {
  const Vector3 lo = Min(), hi = Max();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z && point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 lo = Min(), hi = Max(), otherLo = other.Min(), otherHi = other.Max();
  return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z &&
         hi.z >= otherLo.z;
}

// The old box always stays covered: a default one, a point at the origin, given (4, 0, 0) becomes
// centre (2, 0, 0), size (4, 0, 0).
void Bounds::Encapsulate(const Vector3& point) { *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) { return {(min + max) * 0.5f, max - min}; }

}  // namespace quillow

#pragma once
#include "platform/core/MathUtil.h"

namespace quillow {

class Collider;

// Where a ray met a collider: the point, the distance along the ray in world units, and the
// surface normal there (pointing back towards the ray).
struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0, 0, 0};
  float distance = 0;
  Vector3 normal{0, 0, 0};
};

}  // namespace quillow

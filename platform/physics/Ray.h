#pragma once
// A half-line in world space. Ray casts treat the direction as a heading only: it need not be
// normalised, and distances along a hit are always in world units.
#include "platform/core/MathUtil.h"

namespace quillow {

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};

  // The point this many world units along the ray (zero direction: the origin).
  Vector3 GetPoint(float distance) const {
    const float length = glm::length(direction);
    if (length <= 0) return origin;
    return origin + direction * (distance / length);
  }
};

}  // namespace quillow

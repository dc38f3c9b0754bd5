#pragma once
// An axis-aligned box in world space: what a renderer covers, or a collider.
#include "platform/core/MathUtil.h"

namespace quillow {

struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 size{0, 0, 0};

  Vector3 Extents() const { return size * 0.5f; }
  Vector3 Min() const { return center - Extents(); }
  Vector3 Max() const { return center + Extents(); }
  bool Contains(const Vector3& point) const;
  bool Intersects(const Bounds& other) const;
  // Grows the box so that it holds the point.
  void Encapsulate(const Vector3& point);
  static Bounds FromMinMax(const Vector3& min, const Vector3& max);
  bool operator==(const Bounds&) const = default;
};

}  // namespace quillow

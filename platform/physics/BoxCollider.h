#pragma once
#include "platform/physics/Collider.h"

namespace quillow {

// A box of `size` around `center`, turned with the object's world rotation and stretched by its
// world scale. Under a parent that is both rotated and scaled unevenly the engine keeps the box
// rectangular (world rotation and per-axis scale), as shear cannot be represented by a box.
class BoxCollider : public Collider {
 public:
  Vector3 size{1, 1, 1};

  ColliderShape Shape() const override { return ColliderShape::Box; }
  shapes::Box WorldBox() const;

 protected:
  std::optional<shapes::RayIntersection> IntersectUnitRay(const Ray& ray) const override;
};

}  // namespace quillow

#pragma once
#include "platform/physics/Collider.h"

namespace quillow {

// A sphere around `center`; its radius grows with the largest of the object's scale factors.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  ColliderShape Shape() const override { return ColliderShape::Sphere; }
  shapes::Sphere WorldSphere() const;

 protected:
  std::optional<shapes::RayIntersection> IntersectUnitRay(const Ray& ray) const override;
};

}  // namespace quillow

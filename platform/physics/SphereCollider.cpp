/*
 * Builds the world sphere on each query from the current radius and transform, then leaves the ray
 * test to the shape functions.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace quillow {

shapes::Sphere SphereCollider::WorldSphere() const {
  const Transform& t = GetTransform();
  const Vector3 scale = glm::abs(t.LossyScale());
  // Absolute values keep mirrored objects from getting a negative radius: 0.5 with scale (-3, 1,
  // 2) gives 1.5.
  return {WorldCenter(), std::abs(radius) * std::max({scale.x, scale.y, scale.z})};
}

std::optional<shapes::RayIntersection> SphereCollider::IntersectUnitRay(const Ray& ray) const {
  return shapes::IntersectRay(ray, WorldSphere());
}

}  // namespace quillow

/*
 * Derives the world-space box from the transform on every call, so ray tests follow the object's
 * current pose without cached state.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Transform.h"

namespace quillow {

shapes::Box BoxCollider::WorldBox() const {
  const Transform& t = GetTransform();
  // Half extents, kept non-negative under mirroring: size 2 at scale -3 gives 3.
  return {WorldCenter(), glm::mat3_cast(t.Rotation()), glm::abs(size * t.LossyScale()) * 0.5f};
}

std::optional<shapes::RayIntersection> BoxCollider::IntersectUnitRay(const Ray& ray) const {
  return shapes::IntersectRay(ray, WorldBox());
}

}  // namespace quillow

/*
 * Answers geometric questions about a single collider and moves it in and out of the physics scene
 * as it is enabled and disabled. Shape() decides each static_cast, so whatever is not a sphere is
 * taken for a box; a third shape would need its own branch in Overlaps and WorldBounds. No result
 * is kept between calls.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace quillow {

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
  const float length = glm::length(ray.direction);
  // The negated comparisons refuse NaN as well as zero or negative values, while an infinite
  // maxDistance passes.
  if (!(length > 0) || !std::isfinite(length) || !(maxDistance >= 0)) return std::nullopt;
  // Unit length makes distances world units: with direction (0, 0, 2), a surface 6 away gives 6,
  // not 3.
  const Ray unit{ray.origin, ray.direction / length};
  const auto hit = IntersectUnitRay(unit);
  if (!hit || hit->distance > maxDistance) return std::nullopt;
  return RaycastHit{const_cast<Collider*>(this), unit.origin + unit.direction * hit->distance, hit->distance,
                    hit->normal};
}

bool Collider::Overlaps(const Collider& other) const {
  const auto* sphereA = Shape() == ColliderShape::Sphere ? static_cast<const SphereCollider*>(this) : nullptr;
  const auto* sphereB = other.Shape() == ColliderShape::Sphere ? static_cast<const SphereCollider*>(&other) : nullptr;
  if (sphereA && sphereB) return shapes::Overlap(sphereA->WorldSphere(), sphereB->WorldSphere());
  if (sphereA) return shapes::Overlap(sphereA->WorldSphere(), static_cast<const BoxCollider&>(other).WorldBox());
  // Here this collider is the box, so the arguments swap to keep the sphere first.
  if (sphereB) return shapes::Overlap(sphereB->WorldSphere(), static_cast<const BoxCollider*>(this)->WorldBox());
  return shapes::Overlap(static_cast<const BoxCollider*>(this)->WorldBox(),
                         static_cast<const BoxCollider&>(other).WorldBox());
}

shapes::Aabb Collider::WorldBounds() const {
  if (Shape() == ColliderShape::Sphere)
    return shapes::BoundsOf(static_cast<const SphereCollider*>(this)->WorldSphere());
  return shapes::BoundsOf(static_cast<const BoxCollider*>(this)->WorldBox());
}

Vector3 Collider::WorldCenter() const {
  // Most colliders sit at their object's origin; that needs no matrix.
  const Transform& t = GetTransform();
  if (center == Vector3(0)) return t.Position();
  return t.TransformPoint(center);
}

void Collider::OnEnable() { GetWorld().Get<Physics>().Add(*this); }

void Collider::OnDisable() {
  // Physics may be absent here, and then there is no scene to leave.
  if (Physics* physics = GetWorld().TryGet<Physics>()) physics->Remove(*this);
}

}  // namespace quillow

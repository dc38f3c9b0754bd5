#pragma once
// World-space shapes of the colliders and the tests between them. Colliders turn their settings
// into these once per query; everything below works in world units and knows nothing of objects.
// Touching counts as overlapping, so flat colliders lying in one plane still meet.
#include <optional>

#include "platform/core/MathUtil.h"
#include "platform/physics/Ray.h"

namespace quillow::shapes {

struct Sphere {
  Vector3 center{0, 0, 0};
  float radius = 0;
};

// An oriented box: axes are the unit columns of a rotation, halfExtents along each of them.
struct Box {
  Vector3 center{0, 0, 0};
  glm::mat3 axes{1.0f};
  Vector3 halfExtents{0, 0, 0};
};

// Axis-aligned bounds, for the broad phase.
struct Aabb {
  Vector3 min{0, 0, 0};
  Vector3 max{0, 0, 0};
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
};

struct RayIntersection {
  float distance = 0;
  Vector3 normal{0, 0, 0};
};

Aabb BoundsOf(const Sphere& s);
Aabb BoundsOf(const Box& b);

Vector3 ClosestPoint(const Box& b, const Vector3& p);

bool Overlap(const Sphere& a, const Sphere& b);
bool Overlap(const Sphere& s, const Box& b);
bool Overlap(const Box& a, const Box& b);

// The ray's direction must be of unit length. A ray that starts inside a shape does not hit it;
// one that starts on its surface and points in hits at distance 0.
std::optional<RayIntersection> IntersectRay(const Ray& ray, const Sphere& s);
std::optional<RayIntersection> IntersectRay(const Ray& ray, const Box& b);

}  // namespace quillow::shapes

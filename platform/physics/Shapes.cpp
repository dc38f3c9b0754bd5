/*
 * Bounds, closest points, overlap tests and ray hits for spheres and oriented boxes, computed from
 * the arguments alone with no state kept. The bounds give a cheap first rejection and the Overlap
 * functions the exact answer. Box work is done by projecting onto the box's axes, which therefore
 * must be unit length and at right angles to each other.
 */
#include "platform/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillow::shapes {

namespace {
// Added to the absolute rotation terms of the box test: when two box edges are nearly parallel
// their cross product is close to zero and rounding could otherwise report a false separation.
constexpr float PARALLEL_EPSILON = 1e-6f;
// Ray components smaller than this count as parallel to a box face.
constexpr float RAY_PARALLEL_EPSILON = 1e-9f;
}  // namespace

Aabb BoundsOf(const Sphere& s) {
  const Vector3 r(s.radius);
  return {s.center - r, s.center + r};
}

Aabb BoundsOf(const Box& b) {
  Vector3 extent(0);
  for (int axis = 0; axis < 3; ++axis) extent += glm::abs(b.axes[axis]) * b.halfExtents[axis];
  return {b.center - extent, b.center + extent};
}

// Projects the offset onto each box axis, clamps it to the faces and carries it back to world
// space. A point inside comes back as itself, so its distance is 0. Half extents must not be
// negative, or the clamp's limits would cross.
Vector3 ClosestPoint(const Box& b, const Vector3& p) {
  const Vector3 d = p - b.center;
  Vector3 q = b.center;
  for (int axis = 0; axis < 3; ++axis) {
    const float along = std::clamp(glm::dot(d, b.axes[axis]), -b.halfExtents[axis], b.halfExtents[axis]);
    q += b.axes[axis] * along;
  }
  return q;
}

bool Overlap(const Sphere& a, const Sphere& b) {
  const Vector3 d = a.center - b.center;
  const float reach = a.radius + b.radius;
  // Comparing squares avoids a square root and gives the same answer as long as the radii are not
  // negative.
  return glm::dot(d, d) <= reach * reach;
}

bool Overlap(const Sphere& s, const Box& b) {
  const Vector3 d = ClosestPoint(b, s.center) - s.center;
  return glm::dot(d, d) <= s.radius * s.radius;
}

bool Overlap(const Box& a, const Box& b) {
  // Separating axes: the three face normals of each box and the nine edge cross products.
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::abs(r[i][j]) + PARALLEL_EPSILON;
    }
  const Vector3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
  const Vector3& ea = a.halfExtents;
  const Vector3& eb = b.halfExtents;

  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::abs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    // The offset is held in a's axes, so its projection on b's axis j is t weighted by column j of
    // r.
    if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      // The axis here is a's edge i crossed with b's edge j. Each edge is at right angles to it
      // and adds nothing, which leaves two terms per box. The axis is not normalised; both sides
      // of the comparison scale alike.
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      const float dist = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
      if (dist > ra + rb) return false;
    }
  }
  return true;
}

// Solves the quadratic for the nearer crossing, with the unit direction making its leading factor
// 1. From (0, 0, -5) along +z at a unit sphere in the origin: b = -5, c = 24, disc = 1, so the
// distance is 4.
std::optional<RayIntersection> IntersectRay(const Ray& ray, const Sphere& s) {
  const Vector3 m = ray.origin - s.center;
  const float b = glm::dot(m, ray.direction);
  const float c = glm::dot(m, m) - s.radius * s.radius;
  if (c < 0) return std::nullopt;  // starts inside
  if (b > 0) return std::nullopt;  // outside and heading away
  const float disc = b * b - c;
  if (disc < 0) return std::nullopt;
  // Rounding can push a start on the surface slightly below zero; the distance must not be
  // negative.
  const float distance = std::max(0.0f, -b - std::sqrt(disc));
  const Vector3 point = ray.origin + ray.direction * distance;
  // A sphere of radius 0 has no outward direction to divide out, so the normal faces back along
  // the ray.
  const Vector3 normal = s.radius > 0 ? (point - s.center) / s.radius : -ray.direction;
  return RayIntersection{distance, normal};
}

// Clips the ray between the three pairs of faces: enter is the latest way in, leave the earliest
// way out, and the ray misses once enter passes leave. From (0, 0, -5) along +z at half extents of
// 1, z gives 4 and 6, so the hit is at 4 with normal (0, 0, -1).
std::optional<RayIntersection> IntersectRay(const Ray& ray, const Box& b) {
  const Vector3 m = ray.origin - b.center;
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const float o = glm::dot(m, b.axes[axis]);
    const float d = glm::dot(ray.direction, b.axes[axis]);
    const float h = b.halfExtents[axis];
    // A ray parallel to these faces never crosses them: it either runs outside for its whole
    // length or is not limited by them. This also keeps a near-zero d out of the divisions.
    if (std::abs(d) < RAY_PARALLEL_EPSILON) {
      if (o < -h || o > h) return std::nullopt;
      continue;
    }
    float t1 = (-h - o) / d;
    float t2 = (h - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      enterAxis = axis;
      // The face entered is the one on the side the ray comes from, so its normal opposes d.
      enterSign = d > 0 ? -1.0f : 1.0f;
    }
    leave = std::min(leave, t2);
    if (enter > leave) return std::nullopt;
  }
  if (enterAxis < 0 || enter < 0) return std::nullopt;  // inside, or the box lies behind
  return RayIntersection{enter, b.axes[enterAxis] * enterSign};
}

}  // namespace quillow::shapes

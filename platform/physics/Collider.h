#pragma once
// Base of the colliders: a shape attached to a scene object, placed, rotated and scaled with the
// object's transform. While it is enabled on an active object it can be hit by ray casts and it
// takes part in trigger contacts (see Physics). Its layer is the object's Layer().
#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Shapes.h"

namespace quillow {

enum class ColliderShape { Sphere, Box };

class Collider : public Component {
 public:
  // A trigger reports contacts with every collider it overlaps; two plain colliders never do.
  bool isTrigger = false;
  // The shape's centre in the object's local space.
  Vector3 center{0, 0, 0};

  virtual ColliderShape Shape() const = 0;
  // This collider alone; the ray's direction need not be normalised.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;
  // Whether the two shapes, as they stand now, overlap (touching counts).
  bool Overlaps(const Collider& other) const;
  // World-space bounds of the shape as it stands now.
  shapes::Aabb WorldBounds() const;
  // The shape's centre in world space.
  Vector3 WorldCenter() const;

  // Whether the collider is in the physics scene now (enabled, on an active object).
  bool InPhysicsScene() const { return inScene_; }
  // Order in which colliders first came into the physics scene (from 1; 0 before that). Equally
  // near ray hits and the order of contact reports go by it.
  std::uint32_t Serial() const { return serial_; }

  void OnEnable() final;
  void OnDisable() final;

 protected:
  // Hits of a ray whose direction has unit length, in world space.
  virtual std::optional<shapes::RayIntersection> IntersectUnitRay(const Ray& ray) const = 0;

 private:
  friend class Physics;
  std::uint32_t serial_ = 0;
  bool inScene_ = false;
};

}  // namespace quillow

/*
 * Creates the objects physics tests work on. PlacedObject makes the object and applies a Placement
 * to its transform, and the two collider builders go through it before adding and sizing their
 * collider.
 */
#pragma once
// Small builders for physics tests: an object with one collider, placed in the world.
#include <string>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace quillow::testing {

// The defaults let a test write just {{x, y, z}} and get an object that is neither turned nor
// scaled.
struct Placement {
  Vector3 position{0, 0, 0};
  Vector3 euler{0, 0, 0};
  Vector3 scale{1, 1, 1};
};

// The placement is set as local values: under a parent it is relative to that parent, and without
// one it is the place in the world.
inline GameObject& PlacedObject(World& world, const std::string& name, const Placement& p,
                                Transform* parent = nullptr) {
  GameObject& o = world.CreateObject(name, parent);
  o.GetTransform().SetLocalPosition(p.position);
  o.GetTransform().SetLocalEulerAngles(p.euler);
  o.GetTransform().SetLocalScale(p.scale);
  return o;
}

inline BoxCollider& AddBox(World& world, const std::string& name, const Placement& p, Vector3 size,
                           bool trigger = false, Transform* parent = nullptr) {
  auto& box = PlacedObject(world, name, p, parent).AddComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  return box;
}

inline SphereCollider& AddSphere(World& world, const std::string& name, const Placement& p, float radius,
                                 bool trigger = false, Transform* parent = nullptr) {
  auto& sphere = PlacedObject(world, name, p, parent).AddComponent<SphereCollider>();
  sphere.radius = radius;
  sphere.isTrigger = trigger;
  return sphere;
}

}  // namespace quillow::testing

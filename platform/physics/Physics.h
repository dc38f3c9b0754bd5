#pragma once
// The physics scene of one run: every enabled collider on an active object, ray casts against
// them, and trigger contacts reported at every fixed step. world.Get<Physics>().
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace quillow {

class Collider;
class PointerOverColliders;
class TriggerContacts;
class World;

// Whether a ray cast may hit trigger colliders. They are hit by default: the puzzles click on
// pieces whose colliders are triggers.
enum class QueryTriggerInteraction { Collide, Ignore };

class Physics {
 public:
  static constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;
  static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

  explicit Physics(World& world);
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;
  ~Physics();

  // The nearest collider along the ray within maxDistance whose object's layer is in layerMask.
  // Equally near colliders go by Collider::Serial(). A zero direction hits nothing.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = INFINITE_DISTANCE,
                                    std::uint32_t layerMask = ALL_LAYERS,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) const;
  // Every such collider, nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITE_DISTANCE,
                                     std::uint32_t layerMask = ALL_LAYERS,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) const;

  // The mask of the given layers (0..31; others are left out).
  static std::uint32_t LayerMask(std::initializer_list<int> layers);
  // Whether a layer is in a mask; layers outside 0..31 are in none.
  static bool InMask(int layer, std::uint32_t mask);

  // The colliders in the scene now.
  const std::vector<Collider*>& Colliders() const { return colliders_; }
  // Counts colliders coming into the scene and leaving it, so an answer kept from a cast can
  // tell whether the scene it was cast in has changed since.
  std::uint64_t SceneChanges() const { return sceneChanges_; }

 private:
  friend class Collider;
  void Add(Collider& collider);
  void Remove(Collider& collider);
  template <class F>
  void ForEachHit(const Ray& ray, float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers,
                  F&& onHit) const;

  World& world_;
  std::vector<Collider*> colliders_;
  std::uint32_t nextSerial_ = 1;
  std::uint64_t sceneChanges_ = 0;
  std::unique_ptr<TriggerContacts> contacts_;
  std::unique_ptr<PointerOverColliders> pointer_;
};

}  // namespace quillow

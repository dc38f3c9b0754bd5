/*
 * Keeps the list of active colliders that both ray casts and the fixed-step trigger contacts work
 * from. Colliders enter and leave through Add and Remove when they are enabled and disabled. Both
 * ray queries share ForEachHit, which filters and tests each collider; they differ only in keeping
 * the best hit or sorting all of them.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PointerOverColliders.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/TriggerContacts.h"

namespace quillow {

namespace {
// Serials break ties, so results don't depend on list order: hits at distance 5 with serials 7 and
// 3 put serial 3 first.
bool Nearer(const RaycastHit& a, const RaycastHit& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.collider->Serial() < b.collider->Serial();
}
}  // namespace

Physics::Physics(World& world) : world_(world), contacts_(std::make_unique<TriggerContacts>(world.Log())) {
  // The hook reads colliders_ when it runs, so each step sees the membership of that moment.
  world_.AddFrameHook(FramePhase::FixedStep, [this] { contacts_->Step(colliders_); });
  pointer_ = std::make_unique<PointerOverColliders>(world_);
}

// Defined here because the unique_ptr members need their complete types to delete them.
Physics::~Physics() = default;

void Physics::Add(Collider& collider) {
  if (collider.inScene_) return;
  // The serial is given once and survives disabling, so a re-enabled collider keeps its rank in
  // ties although it moves to the end of the list.
  if (collider.serial_ == 0) collider.serial_ = nextSerial_++;
  collider.inScene_ = true;
  colliders_.push_back(&collider);
  ++sceneChanges_;
}

void Physics::Remove(Collider& collider) {
  if (!collider.inScene_) return;
  collider.inScene_ = false;
  std::erase(colliders_, &collider);
  ++sceneChanges_;
  contacts_->Drop(collider);
}

std::uint32_t Physics::LayerMask(std::initializer_list<int> layers) {
  std::uint32_t mask = 0;
  // Shifting a 32-bit value by a negative count or by 32 or more is undefined, hence the range
  // check; layers {0, 3, 40} give 1 + 8 = 9.
  for (int layer : layers)
    if (layer >= 0 && layer < 32) mask |= 1u << layer;
  return mask;
}

bool Physics::InMask(int layer, std::uint32_t mask) { return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0; }

template <class F>
void Physics::ForEachHit(const Ray& ray, float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers,
                         F&& onHit) const {
  const float length = glm::length(ray.direction);
  if (!(length > 0) || !std::isfinite(length) || !(maxDistance >= 0)) return;
  const Ray unit{ray.origin, ray.direction / length};
  for (Collider* c : colliders_) {
    // The cheap trigger and layer filters run before the intersection test.
    if (triggers == QueryTriggerInteraction::Ignore && c->isTrigger) continue;
    if (!InMask(c->GetGameObject().Layer(), layerMask)) continue;
    const auto hit = c->IntersectUnitRay(unit);
    // A hit exactly at maxDistance counts, and the infinite default excludes no finite distance.
    if (!hit || hit->distance > maxDistance) continue;
    onHit(RaycastHit{c, unit.origin + unit.direction * hit->distance, hit->distance, hit->normal});
  }
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                           QueryTriggerInteraction triggers) const {
  std::optional<RaycastHit> best;
  ForEachHit(ray, maxDistance, layerMask, triggers, [&](const RaycastHit& hit) {
    if (!best || Nearer(hit, *best)) best = hit;
  });
  return best;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                            QueryTriggerInteraction triggers) const {
  std::vector<RaycastHit> hits;
  ForEachHit(ray, maxDistance, layerMask, triggers, [&](const RaycastHit& hit) { hits.push_back(hit); });
  std::sort(hits.begin(), hits.end(), Nearer);
  return hits;
}

}  // namespace quillow

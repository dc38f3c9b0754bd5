/*
 * Turns the cursor position and clicks into hotspot interactions. Click picks a hotspot and hands
 * it to Interact, which either runs the interaction at once or starts a walk and remembers the
 * target. Update then watches that walk and runs the interaction on arrival.
 */
#include "platform/framework/HotspotSystem.h"

#include "platform/core/RegisteredComponents.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {

namespace {
// The player counts as at a hotspot this much beyond its arrival distance.
constexpr float ARRIVAL_SLACK = 0.05f;
}  // namespace

Hotspot* HotspotSystem::HotspotAt(const Vector2& screenPoint) const {
  if (picker_) return picker_(screenPoint);
  // Asked every frame for the cursor: a walk over the hotspots the world keeps listed.
  Hotspot* found = nullptr;
  RegisteredComponents<Hotspot>::Visit(framework_.GetWorld(), [&](Hotspot* hotspot) {
    // The visit goes on after a hit, so of overlapping areas the last one visited wins.
    if (hotspot->IsOn() && hotspot->screenArea.Contains(screenPoint)) found = hotspot;
    return true;
  });
  return found;
}

void HotspotSystem::Interact(Hotspot& hotspot) {
  Character* player = framework_.Player();
  if (hotspot.hasWalkToPoint && player) {
    player->MoveToPoint(hotspot.walkToPoint, framework_.Settings().runLock == RunLock::AlwaysRun);
    // If the move leaves no path under way, the interaction runs at once, wherever the player
    // stands.
    if (player->IsMovingAlongPath()) {
      walkingTo_ = Ref<Hotspot>(hotspot);
      return;
    }
  }
  walkingTo_.Reset();
  hotspot.RunUseInteraction();
}

void HotspotSystem::StopWalkingToHotspot() {
  if (!walkingTo_) return;
  walkingTo_.Reset();
  if (Character* player = framework_.Player()) player->EndPath();
}

void HotspotSystem::FlashAll() {
  const float seconds = framework_.Settings().hotspotFlashDuration;
  for (Hotspot* hotspot : framework_.GetWorld().FindObjectsOfType<Hotspot>())
    if (hotspot->IsOn()) hotspot->Flash(seconds);
}

bool HotspotSystem::Click(const Vector2& screenPoint) {
  Hotspot* hotspot = HotspotAt(screenPoint);
  if (!hotspot) {
    selected_.Reset();
    return false;
  }
  const FrameworkSettings& settings = framework_.Settings();
  // Tapping a different hotspot moves the selection there instead of interacting.
  if (settings.inputMethod == InputMethod::TouchScreen && settings.doubleTapHotspots && selected_.Get() != hotspot) {
    selected_ = Ref<Hotspot>(hotspot);
    return true;
  }
  selected_.Reset();
  Interact(*hotspot);
  return true;
}

void HotspotSystem::Update(const Vector2& cursor, bool inputOn) {
  Hotspot* under = inputOn ? HotspotAt(cursor) : nullptr;
  active_ = Ref<Hotspot>(under);
  if (under) last_ = Ref<Hotspot>(under);
  if (Hotspot* selected = selected_.Get(); selected && !selected->IsOn()) selected_.Reset();

  Hotspot* target = walkingTo_.Get();
  if (!target) {
    walkingTo_.Reset();
    return;
  }
  Character* player = framework_.Player();
  if (!player || !target->IsOn()) {
    StopWalkingToHotspot();
    return;
  }
  if (player->IsMovingAlongPath()) return;
  // Cleared before the interaction runs, so that a new walk started by it keeps its target.
  walkingTo_.Reset();
  // With the default accuracy of 0.9 the reach is 1 - 0.9 + 0.05 = 0.15 units; if the walk ended
  // farther away, the interaction is dropped.
  const float reach = 1.0f - framework_.Settings().destinationAccuracy + ARRIVAL_SLACK;
  if (glm::length(player->Position() - target->walkToPoint) <= reach) target->RunUseInteraction();
}

}  // namespace quillow

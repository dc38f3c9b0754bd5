#include "game/puzzles/buffer/effects/PlayEffect.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace quillow {

void PlayEffect::Awake() { m_Time = GetWorld().Clock().Time(); }

void PlayEffect::Update() {
  if (!Effect) return;
  World& world = GetWorld();
  const double interval = OverrideTime > 0 ? OverrideTime : DEFAULTINTERVAL;
  if (world.Clock().Time() < m_Time + interval) return;
  // Without a node there is nowhere to put the copy; the next frame with one spawns.
  GameObject* node = Node.Get();
  if (!node || node->IsDestroyed()) return;
  const Transform& place = node->GetTransform();
  world.Instantiate(Effect, place.Position(), place.Rotation());
  m_Time = world.Clock().Time();
}

}  // namespace quillow

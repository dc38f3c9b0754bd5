#include "game/puzzles/buffer/menus/Coral3FpsDetector.h"

#include <fmt/format.h>

#include "platform/core/World.h"

namespace quillow {

void Coral3FpsDetector::Update() {
  if (!fpsCalculate) return;
  World& world = GetWorld();
  if (m_timeCounter < m_refreshTime) {
    m_timeCounter += world.Clock().DeltaTime();
    ++m_frameCounter;
    return;
  }
  // A window of no time (a refresh time of 0 or less) has no rate: start again without one.
  if (!(m_timeCounter > 0)) {
    m_frameCounter = 0;
    m_timeCounter = 0;
    return;
  }
  m_lastFramerate = static_cast<float>(m_frameCounter) / m_timeCounter;
  m_frameCounter = 0;
  m_timeCounter = 0;
  world.Log().Info("fps: " + fmt::format("{}", m_lastFramerate));
  if (m_lastFramerate >= SLOWFRAMERATE || particleSystems.empty()) return;
  for (const Ref<ParticleSystem>& entry : particleSystems) {
    ParticleSystem* effect = entry.Get();
    if (!effect || effect->IsDestroyed()) continue;
    effect->Pause();
    world.Destroy(*effect);
  }
  fpsCalculate = false;
}

}  // namespace quillow

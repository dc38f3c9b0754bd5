#include "game/puzzles/buffer/effects/Lightning.h"

#include <algorithm>

#include "platform/core/World.h"

namespace quillow {

// The loop begins with the object: the first enable, once. A disabled object's routines end,
// and a flash is never picked up again on a later enable.
void Lightning::OnEnable() {
  if (begun) return;
  begun = true;
  if (TargetLight && Enabled) StartCoroutine(Flashes());
}

Routine Lightning::Flashes() {
  World& world = GetWorld();
  while (true) {
    if (!Enabled) co_return;
    const float low = std::min(MinWaitTime, MaxWaitTime);
    const float high = std::max(MinWaitTime, MaxWaitTime);
    co_await WaitForSeconds{world.Random().Range(low, high)};
    Light* light = TargetLight.Get();
    if (!light) co_return;
    light->SetIntensity(0);
    if (AudioSource* sound = Sound.Get()) sound->Play();
    while (light->Intensity() < RISEEND) {
      co_await WaitForNextFrame{};
      if (!(light = TargetLight.Get())) co_return;
      const float f = std::clamp(RISERATE * world.Clock().DeltaTime(), 0.0f, 1.0f);
      light->SetIntensity(light->Intensity() + (RISETARGET - light->Intensity()) * f);
    }
    while (light->Intensity() > 0) {
      co_await WaitForNextFrame{};
      if (!(light = TargetLight.Get())) co_return;
      const float f = std::clamp(FALLRATE * world.Clock().DeltaTime(), 0.0f, 1.0f);
      light->SetIntensity(light->Intensity() + (FALLTARGET - light->Intensity()) * f);
    }
    light->SetIntensity(0);
  }
}

}  // namespace quillow

#pragma once
// Shows a light's intensity on screen, since the renderer draws unlit: the quad renderer on this
// object takes the light's colour at an alpha of intensity × strength, so a lightning flash
// brightens the whole view and fades with it.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Light.h"

namespace quillow {

class LightningGlow : public Behaviour {
 public:
  Ref<Light> source;
  float strength = 1.6f;

  void LateUpdate() override;
};

}  // namespace quillow

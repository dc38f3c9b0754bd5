/*
 * Each late update turns a light's intensity into the alpha of a quad's material.
 */
#include "game/puzzles/buffer/effects/LightningGlow.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/QuadRenderer.h"

namespace quillow {

void LightningGlow::LateUpdate() {
  auto* quad = GetComponent<QuadRenderer>();
  Light* light = source.Get();
  if (!quad || !quad->GetMaterial() || !light) return;
  Color colour = light->GetColor();
  // Intensity 0.3 gives alpha 0.48; a fade that steps below 0 gives 0.
  colour.a = std::clamp(light->Intensity() * strength, 0.0f, 1.0f);
  quad->GetMaterial()->SetColor(colour);
}

}  // namespace quillow

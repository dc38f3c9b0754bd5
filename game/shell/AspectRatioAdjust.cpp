#include "game/shell/AspectRatioAdjust.h"

#include "platform/core/World.h"
#include "platform/ui/CanvasScaler.h"

namespace quillow {

void AspectRatioAdjust::OnEnable() {
  // The screen as it is reported, not in landscape order: a portrait screen scales with width.
  const float ratio =
      static_cast<float>(GetWorld().Screen().Width()) / static_cast<float>(GetWorld().Screen().Height());
  if (CanvasScaler* scaler = GetComponent<CanvasScaler>()) scaler->SetMatchWidthOrHeight(ratio < 1.7f ? 0.0f : 1.0f);
}

}  // namespace quillow

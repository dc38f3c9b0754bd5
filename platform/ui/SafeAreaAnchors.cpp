/*
 * Remaps an element's anchors from the whole screen to its safe area, again on each screen change.
 * It starts from the stored design anchors every time, so repeated runs don't shrink the element
 * further.
 */
#include "platform/ui/SafeAreaAnchors.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace quillow {

void SafeAreaAnchors::Awake() {
  RectTransform& rect = RectTransform::Ensure(GetGameObject());
  // Must be read before Apply overwrites them.
  designMin_ = rect.AnchorMin();
  designMax_ = rect.AnchorMax();
  screenChanged_ = GetWorld().Screen().Changed.Subscribe([this] { Apply(); });
  Apply();
}

void SafeAreaAnchors::SetDesignAnchors(Vector2 min, Vector2 max) {
  designMin_ = min;
  designMax_ = max;
  Apply();
}

// The subscription's callback holds this object, so it must not outlive it.
void SafeAreaAnchors::OnDestroy() { screenChanged_.Reset(); }

void SafeAreaAnchors::Apply() {
  const ScreenInfo& screen = GetWorld().Screen();
  const Vector2 size{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
  const Rect safe = screen.SafeArea();
  RectTransform& rect = RectTransform::Ensure(GetGameObject());
  if (safe == Rect{0, 0, size.x, size.y}) {
    rect.SetAnchors(designMin_, designMax_);
    return;
  }
  const Vector2 origin{safe.x, safe.y};
  const Vector2 span{safe.width, safe.height};
  // On a screen 1000 wide with a safe area from 100 to 900, design anchors 0 and 1 become 0.1 and
  // 0.9.
  rect.SetAnchors((origin + designMin_ * span) / size, (origin + designMax_ * span) / size);
}

}  // namespace quillow

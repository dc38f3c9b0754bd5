/*
 * Ties a graphic to the rectangle its object gets in Awake and tests pointer hits against it; both
 * the rectangle and the canvas are looked up on every call, not kept.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace quillow {

void Graphic::Awake() { RectTransform::Ensure(GetGameObject()); }

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(Vector2 screenPoint) const {
  if (!raycastTarget_ || !IsActiveAndEnabled()) return false;
  const RectTransform* rect = GetRectTransform();
  return rect && rect->ScreenRect().Contains(screenPoint);
}

}  // namespace quillow

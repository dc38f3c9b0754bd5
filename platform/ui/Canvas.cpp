/*
 * Answers what a canvas takes from the canvases above it: its root, its sorting order and its
 * scale. Each question climbs the parents through CanvasAbove and is worked out anew on every
 * call, so moving an object to another parent needs no update here.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace quillow {

namespace {
Canvas* CanvasAbove(const GameObject& object) {
  // Starting at the parent keeps a canvas from finding itself, which would make the climbs below
  // endless.
  const GameObject* parent = object.Parent();
  return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}
}  // namespace

void Canvas::Awake() { RectTransform::Ensure(GetGameObject()); }

bool Canvas::IsRootCanvas() const { return CanvasAbove(GetGameObject()) == nullptr; }

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  while (Canvas* above = CanvasAbove(root->GetGameObject())) root = above;
  return root;
}

int Canvas::EffectiveSortingOrder() const {
  if (overrideSorting_) return sortingOrder_;
  // Climbs to the nearest canvas that overrides sorting, or to the root: under a root of order 5,
  // a plain child set to 9 still gives 5.
  if (const Canvas* above = CanvasAbove(GetGameObject())) return above->EffectiveSortingOrder();
  return sortingOrder_;
}

float Canvas::ScaleFactor() const {
  // Only the root decides, so a scaler or factor on a nested canvas has no effect.
  if (const Canvas* above = CanvasAbove(GetGameObject())) return above->ScaleFactor();
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  if (scaler && scaler->Enabled()) {
    const ScreenInfo& screen = GetWorld().Screen();
    return scaler->ComputeScaleFactor(screen.Width(), screen.Height());
  }
  return scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
  if (std::isfinite(factor) && factor > 0) scaleFactor_ = factor;
}

Rect Canvas::PixelRect() const {
  const ScreenInfo& screen = GetWorld().Screen();
  return Rect{0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

}  // namespace quillow

#include "platform/ui/WorldPointAnchor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace quillow {

void WorldPointAnchor::Awake() {
  screenChanged_ = GetWorld().Screen().Changed.Subscribe([this] { Place(); });
  Place();
}

void WorldPointAnchor::OnDestroy() { screenChanged_.Reset(); }

void WorldPointAnchor::Place() {
  Camera* camera = Camera::Main(GetWorld());
  if (!camera) return;
  const Vector3 at = GetTransform().Position();
  const Vector3 centre = camera->WorldToScreenPoint(at);
  const Vector3 edge = camera->WorldToScreenPoint(at + Vector3(radiusUnits, 0, 0));
  // Never smaller than a finger on a touch screen, as far as the neighbours leave room: grown
  // buttons must not overlap, or a tap at one would land on the next.
  float least = std::max(minimumSidePixels, GetWorld().Screen().TouchTargetPixels());
  const float built = 2.0f * std::fabs(edge.x - centre.x);
  if (least > built) {
    GetWorld().VisitObjectsOfType<WorldPointAnchor>([&](WorldPointAnchor* other) {
      if (other == this || !other->IsActiveAndEnabled()) return true;
      const Vector3 there = camera->WorldToScreenPoint(other->GetTransform().Position());
      least = std::min(least, std::max(std::fabs(there.x - centre.x), std::fabs(there.y - centre.y)));
      return true;
    });
  }
  const float side = std::max(built, least);
  RectTransform& rect = RectTransform::Ensure(GetGameObject());
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition({centre.x, centre.y});
  rect.SetSizeDelta({side, side});
}

}  // namespace quillow

/*
 * Scales an object up until its rectangle spans the main orthographic camera's view. Waking stores
 * the built position and scale, then fits; each screen change fits again. Every fit starts from
 * those stored values, so repeated fits don't compound.
 */
#include "platform/render/CoverView.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace quillow {

void CoverView::Awake() {
  builtPosition_ = GetTransform().Position();
  builtScale_ = GetTransform().LocalScale();
  screenChanged_ = GetWorld().Screen().Changed.Subscribe([this] { Fit(); });
  Fit();
}

// The handler captures this, so the subscription must not outlive the component.
void CoverView::OnDestroy() { screenChanged_.Reset(); }

void CoverView::Fit() {
  Camera* camera = Camera::Main(GetWorld());
  if (!camera || !camera->orthographic || halfSize.x <= 0 || halfSize.y <= 0) return;
  const Quaternion q = camera->GetTransform().Rotation();
  const Vector3 right = q * Vector3(1, 0, 0);
  const Vector3 up = q * Vector3(0, 1, 0);
  const Vector3 eye = camera->GetTransform().Position();
  const Vector3 fixed = hasAnchor ? anchor : GetTransform().Position();
  // Along each axis, the view and the picture as seen from the fixed point.
  const auto need = [](float fixedAt, float pictureMin, float pictureMax, float viewMin, float viewMax) {
    float f = 1;
    // Growth moves an edge only in proportion to its distance from the fixed point, so an edge at
    // or past that point is skipped, which also avoids dividing by zero. Fixed at 0, picture from
    // -10, view from -12: 12 / 10 = 1.2.
    if (fixedAt - pictureMin > 1e-5f) f = std::max(f, (fixedAt - viewMin) / (fixedAt - pictureMin));
    if (pictureMax - fixedAt > 1e-5f) f = std::max(f, (viewMax - fixedAt) / (pictureMax - fixedAt));
    return f;
  };
  const Vector3 at = hasAnchor ? builtPosition_ : GetTransform().Position();
  const float halfH = camera->orthographicSize;
  const float halfW = halfH * camera->Aspect();
  const float fx = need(glm::dot(fixed, right), glm::dot(at, right) - halfSize.x, glm::dot(at, right) + halfSize.x,
                        glm::dot(eye, right) - halfW, glm::dot(eye, right) + halfW);
  const float fy = need(glm::dot(fixed, up), glm::dot(at, up) - halfSize.y, glm::dot(at, up) + halfSize.y,
                        glm::dot(eye, up) - halfH, glm::dot(eye, up) + halfH);
  const float f = std::max(fx, fy);
  if (f <= 1) {
    // Undoes the growth an earlier screen shape needed.
    GetTransform().SetLocalScale(builtScale_);
    if (hasAnchor) GetTransform().SetPosition(builtPosition_);
    return;
  }
  GetTransform().SetLocalScale(builtScale_ * f);
  if (hasAnchor) GetTransform().SetPosition(fixed + (builtPosition_ - fixed) * f);
}

}  // namespace quillow

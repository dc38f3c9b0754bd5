/*
 * Sets the collider's radius from the screen height and the main camera's orthographic size, on
 * waking and again whenever the screen reports a change.
 */
#include "platform/render/TouchSizedSphere.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"

namespace quillow {

void TouchSizedSphere::Awake() {
  if (SphereCollider* sphere = GetGameObject().GetComponent<SphereCollider>()) builtRadius_ = sphere->radius;
  screenChanged_ = GetWorld().Screen().Changed.Subscribe([this] { Resize(); });
  Resize();
}

void TouchSizedSphere::OnDestroy() { screenChanged_.Reset(); }

void TouchSizedSphere::Resize() {
  SphereCollider* sphere = GetGameObject().GetComponent<SphereCollider>();
  Camera* camera = Camera::Main(GetWorld());
  const ScreenInfo& screen = GetWorld().Screen();
  if (!sphere || !camera || !camera->orthographic || screen.Height() <= 0) return;
  const float unitsPerPixel = 2 * camera->orthographicSize / static_cast<float>(screen.Height());
  // With an orthographicSize of 5 and 1000 pixels of height a pixel is 0.01 units, so a 100 pixel
  // target wants radius 0.5.
  const float wanted = 0.5f * screen.TouchTargetPixels() * unitsPerPixel;
  // A maximum below the built radius is overruled: built at 2 with a maximum of 1, the radius
  // stays 2.
  sphere->radius = std::min(std::max(builtRadius_, wanted), std::max(builtRadius_, maximumRadius));
}

}  // namespace quillow

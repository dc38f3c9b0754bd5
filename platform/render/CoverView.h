#pragma once
// Keeps a backdrop covering the main camera's view: on a screen of another shape than the one the
// picture was painted for (a phone held upright), it grows the object (uniformly, about a fixed
// world point) until the picture reaches every edge of the view, so the room shows no bare bands.
// On a screen the picture already covers it keeps the size and place the room gave it. It fits
// when it wakes and on every screen change, after the camera (put it on objects made after it).
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/MathUtil.h"

namespace quillow {

class CoverView : public Component {
 public:
  // Half the picture's width and height in world units, along the camera's right and up.
  Vector2 halfSize{10, 5.625f};
  // The world point that stays where it is as the picture grows (a glow painted round the
  // room's centrepiece stays round it); unset: the object's own position.
  bool hasAnchor = false;
  Vector3 anchor{0, 0, 0};

  void Awake() override;
  void OnDestroy() override;
  void Fit();

 private:
  Vector3 builtPosition_{0, 0, 0};
  Vector3 builtScale_{1, 1, 1};
  Subscription screenChanged_;
};

}  // namespace quillow

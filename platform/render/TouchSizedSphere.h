#pragma once
// Keeps a piece's sphere collider at least a finger wide on a touch screen: on the object with
// the SphereCollider, it grows the radius (never past maximumRadius) so that the piece measures
// the screen's touch target size as the main camera shows it, and shrinks it back to the radius
// it was built with where that is enough. It sizes itself when it wakes and on every screen
// change, after the room's camera has fitted the room (put it on objects made after the camera).
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace quillow {

class TouchSizedSphere : public Component {
 public:
  // The largest radius in world units (so that neighbouring pieces keep apart).
  float maximumRadius = 1e6f;

  void Awake() override;
  void OnDestroy() override;
  void Resize();

 private:
  float builtRadius_ = 0;
  Subscription screenChanged_;
};

}  // namespace quillow

#pragma once
// Keeps a user-interface element over a point of the world: its rect transform is centred where
// the main camera shows its own object's position and sized to a world-unit radius (never smaller
// than a touch target's side). It places itself when it wakes and again whenever the screen
// changes, after the camera has fitted the room, so a button stays over the picture it belongs to
// on every screen. It grows towards a finger's size only as far as its neighbours leave room. The element must lie
// directly on a screen-covering canvas of scale 1.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace quillow {

class WorldPointAnchor : public Component {
 public:
  // Half the element's side in world units.
  float radiusUnits = 0.25f;
  // The smallest side in screen pixels, beside the screen's touch target size.
  float minimumSidePixels = 0;

  void Awake() override;
  void OnDestroy() override;
  void Place();

 private:
  Subscription screenChanged_;
};

}  // namespace quillow

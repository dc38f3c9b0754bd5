#pragma once
// A checkpoint marker: when Daroraraz walks through its trigger, its position becomes her
// checkpoint, the place a catch sends her back to.
#include "platform/core/Behaviour.h"

namespace quillow {

class HologhoulKickBackDetector : public Behaviour {
 public:
  // Registers this marker as her checkpoint whatever she is doing (for scene scripting, e.g.
  // after a saved game was loaded).
  void SetCheckpointOnLoad();

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace quillow

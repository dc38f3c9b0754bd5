#pragma once
// Turns its object about its forward axis every frame: vel degrees per second of game time (the
// reporter's "sending" spinner).
#include "platform/core/Behaviour.h"

namespace quillow {

class rotate : public Behaviour {
 public:
  float vel = 1;
  void Update() override;
};

}  // namespace quillow

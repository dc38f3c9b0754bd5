#pragma once
// What the fog clears around: registers with the scene's fog manager when it first becomes active
// and each time it is enabled, so the revealer registered last is the one the fog follows. It
// also forwards the player's input: a click becomes an interaction at the mouse ("InteractionA"
// pressed with the gamepad cursor there), and the "space" key walks the player to the point under
// the mouse.
#include "platform/core/Behaviour.h"

namespace quillow {

class Revealer : public Behaviour {
 public:
  // Radius of the cleared disc in world units.
  int radius = 1;

  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void Register();
};

}  // namespace quillow

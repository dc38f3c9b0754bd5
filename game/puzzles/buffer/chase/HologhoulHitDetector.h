#pragma once
// A hologhoul's catching zone: its trigger reports Daroraraz to the hologhoul it belongs to.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace quillow {

class HologhoulMovement;

class HologhoulHitDetector : public Behaviour {
 public:
  Ref<HologhoulMovement> HologhoulMove;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace quillow

#pragma once
// Opens the gates its trigger touches: a section that enters it gets EnablePart().
#include "platform/core/Behaviour.h"

namespace quillow {

class DaroRarazBufferUnlocker : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace quillow

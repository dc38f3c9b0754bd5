/*
 * Turns a trigger contact into an unlock: an entering object that carries a
 * DaroRarazBufferNavUnlockPart has that part enabled, and others are ignored.
 */
#include "game/puzzles/buffer/navigation/DaroRarazBufferUnlocker.h"

#include "game/puzzles/buffer/navigation/DaroRarazBufferNavUnlockPart.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace quillow {

void DaroRarazBufferUnlocker::OnTriggerEnter(Collider& other) {
  if (DaroRarazBufferNavUnlockPart* part = other.GetGameObject().GetComponent<DaroRarazBufferNavUnlockPart>())
    part->EnablePart();
}

}  // namespace quillow

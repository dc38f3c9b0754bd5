/*
 * Passes contacts by an object named Daroraraz on to the linked hologhoul's HitDaroraraz(); with
 * no hologhoul linked, nothing happens.
 */
#include "game/puzzles/buffer/chase/HologhoulHitDetector.h"

#include "game/puzzles/buffer/chase/HologhoulMovement.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace quillow {

void HologhoulHitDetector::OnTriggerEnter(Collider& other) {
  if (other.GetGameObject().Name() != "Daroraraz") return;
  if (HologhoulMovement* ghoul = HologhoulMove.Get()) ghoul->HitDaroraraz();
}

}  // namespace quillow

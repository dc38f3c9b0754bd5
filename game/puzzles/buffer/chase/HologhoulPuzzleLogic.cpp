/*
 * Steers a hologhoul through a queue of remembered bait positions. The trigger adds positions,
 * Update sends the character to the front one, and a vanished shield or a catch ends the walk,
 * starts a delayed walk home and removes the front entry. waitingForDelayCommand is shared by
 * these paths and marks a walk that is ordered but not yet begun.
 */
#include "game/puzzles/buffer/chase/HologhoulPuzzleLogic.h"

#include <algorithm>

#include "game/puzzles/buffer/chase/BufferStreamPlayer.h"
#include "game/puzzles/buffer/chase/HolobaitShield.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/Character.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"

namespace quillow {

void HologhoulPuzzleLogic::Start() { startPos = GetTransform().Position(); }

void HologhoulPuzzleLogic::OnTriggerEnter(Collider& other) {
  GameObject& object = other.GetGameObject();
  if (object.Name().find("Holobait") == std::string::npos) return;
  // The carried-shield picture is named like a shield but is none.
  HolobaitShield* shield = object.GetComponent<HolobaitShield>();
  if (!shield || !shield->dropped) return;
  const Vector3 position = object.GetTransform().Position();
  if (!isInTargets(position)) {
    // Positions are queued rather than shields, so an entry stays after its shield is gone, until
    // DelayedWalkHome erases it.
    targets.push_back(position);
    currentTarget = shield;
  }
  const Character* character = hologhoul.Get();
  // Only a standing hologhoul near home sets off at once; otherwise Update takes up the queue.
  // front() is valid here because the position was either just added or matched an existing entry.
  if (character && !character->IsMovingAlongPath() && glm::length(GetTransform().Position() - startPos) <= HOMEDISTANCE)
    Walk(targets.front());
}

void HologhoulPuzzleLogic::Update() {
  Character* character = hologhoul.Get();
  if (!character) return;
  // Without the flag, each frame of the delay would stop and restart the coroutine, and the walk
  // would never begin.
  if (!character->IsMovingAlongPath() && !waitingForDelayCommand && !targets.empty()) {
    targetPos = targets.front();
    StopAllCoroutines();
    StartCoroutine(DelayedWalkTo(targetPos));
  }
  const bool walking = character->IsMovingAlongPath();
  if (!isMoving && walking) isMoving = true;
  if (Light* light = cLight.Get()) {
    const bool lit = light->IsActiveAndEnabled();
    if (walking && !lit) light->SetEnabled(true);
    else if (!walking && lit) light->SetEnabled(false);
  }
}

Routine HologhoulPuzzleLogic::DelayedWalkTo(Vector3 goal) {
  waitingForDelayCommand = true;
  co_await WaitForSeconds{DELAYSECONDS};
  Walk(goal);
  waitingForDelayCommand = false;
}

Routine HologhoulPuzzleLogic::DelayedWalkHome() {
  waitingForDelayCommand = true;
  co_await WaitForSeconds{DELAYSECONDS};
  Walk(startPos);
  // Drops the front target; any others wait in the queue until the character stands still again
  // and Update sends it on.
  if (!targets.empty()) targets.erase(targets.begin());
  waitingForDelayCommand = false;
}

void HologhoulPuzzleLogic::ShieldDissapeared() {
  if (Character* character = hologhoul.Get()) character->EndPath();
  isMoving = false;
  // Stops a pending walk to the bait, which would otherwise override the walk home. A run stopped
  // midway leaves the flag set; the new run clears it when it ends.
  StopAllCoroutines();
  StartCoroutine(DelayedWalkHome());
}

void HologhoulPuzzleLogic::HitDaroraraz() {
  // Further contacts during the delay are ignored, so one catch doesn't send Daroraraz back
  // repeatedly or drop several targets.
  if (waitingForDelayCommand) return;
  if (Character* character = hologhoul.Get()) character->EndPath();
  StartCoroutine(DelayedWalkHome());
  World& world = GetWorld();
  BufferStreamPlayer::EndPath(world);
  BufferStreamPlayer::Send(world, "JumpToCheckpoint");
}

bool HologhoulPuzzleLogic::isInTargets(const Vector3& pos) const {
  return std::any_of(targets.begin(), targets.end(), [&pos](const Vector3& t) {
    const Vector3 d = t - pos;
    // Compares squared lengths, so SAMETARGETSQR is the square of the distance within which two
    // positions count as one target.
    return glm::dot(d, d) < SAMETARGETSQR;
  });
}

void HologhoulPuzzleLogic::Walk(const Vector3& point) {
  if (Character* character = hologhoul.Get()) character->MoveToPoint(point, false, true);
}

}  // namespace quillow

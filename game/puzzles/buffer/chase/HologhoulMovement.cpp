/*
 * Steers a character by a list of shields and the checkNextStep flag. Trigger contacts fill the
 * list and set the flag, and Update() chooses the next walk only while the character stands still,
 * so the other methods redirect it just by ending its path. Each sensed shield gets a link back to
 * this component, through which it reports its own removal.
 */
#include "game/puzzles/buffer/chase/HologhoulMovement.h"

#include <algorithm>

#include "game/puzzles/buffer/chase/BufferStreamPlayer.h"
#include "game/puzzles/buffer/chase/BufferStreamPuzzleController.h"
#include "game/puzzles/buffer/chase/HolobaitShield.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/Character.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"

namespace quillow {

namespace {
bool Gone(const Ref<HolobaitShield>& shield) {
  const HolobaitShield* s = shield.Get();
  return !s || s->IsDestroyed() || s->GetGameObject().IsDestroyed();
}
}  // namespace

void HologhoulMovement::Start() {
  startPos = GetTransform().Position();
  bufferStreamController = GetWorld().FindObjectOfType<BufferStreamPuzzleController>();
  if (!hologhoul) GetWorld().Log().Warning("HologhoulMovement on " + Name() + ": no character to walk");
}

void HologhoulMovement::OnTriggerEnter(Collider& other) {
  GameObject& object = other.GetGameObject();
  if (object.Name() != "HoloShield") return;
  HolobaitShield* shield = object.GetComponent<HolobaitShield>();
  // A shield not yet dropped is ignored here, but its collider goes off and on, so a later contact
  // can still add it. The same repeats make the duplicate check necessary.
  if (!shield || isInTargets(shield) || !shield->dropped) return;
  // With a target already listed, the current walk goes on and the new shield waits its turn.
  if (targets.empty())
    if (Character* character = hologhoul.Get()) character->EndPath();  // it stops going home
  targets.emplace_back(shield);
  shield->attachedGhouls.emplace_back(this);
  checkNextStep = true;
}

void HologhoulMovement::Update() {
  Character* character = hologhoul.Get();
  if (!character) return;
  if (!character->IsMovingAlongPath() && checkNextStep) {
    // Cleaning first removes a shield just reached, which would otherwise be walked to again, and
    // leaves only live references for front().
    CleanTargets();
    if (targets.empty()) {
      // Cleared so that the walk home is ordered once and not again on arrival.
      checkNextStep = false;
      character->MoveToPoint(startPos, false, true);
    } else {
      targetPos = targets.front()->GetTransform().Position();
      character->MoveToPoint(targetPos, false, true);
    }
  }
  if (Light* light = cLight.Get()) {
    const bool walking = character->IsMovingAlongPath();
    const bool lit = light->IsActiveAndEnabled();
    if (walking && !lit) light->SetEnabled(true);
    else if (!walking && lit) light->SetEnabled(false);
  }
}

void HologhoulMovement::ShieldDissapeared() {
  if (Character* character = hologhoul.Get()) character->EndPath();
  // The shield calls this before asking for its own destruction, so it may survive this pass;
  // Update() cleans again before choosing.
  CleanTargets();
}

void HologhoulMovement::HitDaroraraz() {
  if (Character* character = hologhoul.Get()) character->EndPath();
  World& world = GetWorld();
  BufferStreamPlayer::EndPath(world);
  BufferStreamPlayer::Send(world, "JumpToCheckpoint");
  if (BufferStreamPuzzleController* controller = bufferStreamController.Get()) controller->DarorarazHitByGhoul();
  else world.Log().Warning("HologhoulMovement: no BufferStreamPuzzleController in the scene");
}

bool HologhoulMovement::isInTargets(const HolobaitShield* tar) const {
  return std::any_of(targets.begin(), targets.end(), [tar](const Ref<HolobaitShield>& t) { return t.Get() == tar; });
}

void HologhoulMovement::CleanTargets() {
  const Character* character = hologhoul.Get();
  std::erase_if(targets, [character](const Ref<HolobaitShield>& shield) {
    if (Gone(shield)) return true;
    // Exactly 0.2 still counts as reached. Without a character only destroyed shields are dropped.
    return character && FlatDistance(shield->GetTransform().Position(), character->Position()) <= REACHEDDISTANCE;
  });
}

}  // namespace quillow

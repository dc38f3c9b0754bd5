/*
 * Reacts to calls from the shields and keeps the level's shared state: the last collected ID and
 * the list of hologhouls gathered once in Start. A collection only records the ID and runs that
 * shield's list. A reached bait and a catch share the same three closing steps: spawn points on,
 * dropped shields cancelled, then hologhouls told to choose, so that they choose after the baits
 * were cancelled.
 */
#include "game/puzzles/buffer/chase/BufferStreamPuzzleController.h"

#include "game/puzzles/buffer/chase/HolobaitShield.h"
#include "game/puzzles/buffer/chase/HologhoulMovement.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/ActionList.h"
#include "platform/framework/Framework.h"

namespace quillow {

void BufferStreamPuzzleController::Awake() {
  finishedLoading_ = GetWorld().Get<Framework>().Events().FinishLoading.Subscribe([this] { initializeLoadHook(); });
}

void BufferStreamPuzzleController::Start() {
  World& world = GetWorld();
  Framework& framework = world.Get<Framework>();
  framework.Settings().destinationAccuracy = ACTIVEACCURACY;
  EnableAllSpawnPoints();
  hologhouls.clear();
  for (HologhoulMovement* ghoul : world.FindObjectsOfType<HologhoulMovement>()) hologhouls.emplace_back(ghoul);
  // Only the speed scaling below depends on the input method, so anything needed by every player
  // must stand above this return.
  if (framework.Settings().inputMethod != InputMethod::KeyboardOrController) return;
  for (const Ref<HologhoulMovement>& ghoul : hologhouls)
    if (Character* character = ghoul->GetComponentInParent<Character>())
      character->walkSpeedScale = GAMEPADGHOULSPEEDSCALE;
}

void BufferStreamPuzzleController::OnDisable() {
  // Also called while the run ends: never bring the framework up for it.
  if (Framework* framework = GetWorld().TryGet<Framework>())
    framework->Settings().destinationAccuracy = STOPPEDACCURACY;
}

void BufferStreamPuzzleController::initializeLoadHook() { EnableAllSpawnPoints(); }

Ref<ActionList>* BufferStreamPuzzleController::CollectedList(int id) {
  // The array is local but holds addresses of members, so the returned pointer outlives the call.
  // IDs count from 0 and the lists from 1: ID 0 gives collectedShield1, ID 8 gives
  // collectedShield9, and -1 or 9 gives null.
  Ref<ActionList>* lists[SPAWNPOINTS] = {&collectedShield1, &collectedShield2, &collectedShield3,
                                         &collectedShield4, &collectedShield5, &collectedShield6,
                                         &collectedShield7, &collectedShield8, &collectedShield9};
  return id >= 0 && id < SPAWNPOINTS ? lists[id] : nullptr;
}

void BufferStreamPuzzleController::ShieldCollectedByDaroRaraz(int id) {
  // Recorded before the list lookup, so ShieldHitByGhoul knows the shield even when no list is set
  // for it.
  lastShieldCollected = id;
  if (Ref<ActionList>* list = CollectedList(id))
    if (ActionList* l = list->Get()) GetWorld().Get<Framework>().ActionLists().Run(*l);
}

void BufferStreamPuzzleController::ShieldHitByGhoul() {
  // The shield collected last comes back twice: once on its own, once with all the others.
  if (lastShieldCollected >= 0 && lastShieldCollected < static_cast<int>(ShieldSpawnPoints.size()))
    if (HolobaitShield* last = ShieldSpawnPoints[static_cast<std::size_t>(lastShieldCollected)].Get())
      last->EnableShield();
  EnableAllSpawnPoints();
  CancelDroppedShields();
  HologhoulsChooseAgain();
}

void BufferStreamPuzzleController::DarorarazHitByGhoul() {
  if (ActionList* caught = darorarazHitByGhoulInteraction.Get()) GetWorld().Get<Framework>().ActionLists().Run(*caught);
  EnableAllSpawnPoints();
  CancelDroppedShields();
  HologhoulsChooseAgain();
}

void BufferStreamPuzzleController::EnableAllSpawnPoints() {
  for (const Ref<HolobaitShield>& shield : ShieldSpawnPoints)
    if (HolobaitShield* s = shield.Get()) s->EnableShield();
}

void BufferStreamPuzzleController::CancelDroppedShields() {
  // The scene's active shields as they stand now: cancelling asks for their removal.
  const std::vector<HolobaitShield*> shields = GetWorld().FindObjectsOfType<HolobaitShield>();
  // Collected as Refs before the first cancel, because cancelling calls into hologhouls and
  // destroys objects; each Ref is checked again when its turn comes. A spawn-point shield can have
  // dropped set too, and CancelShield leaves its object in place.
  std::vector<Ref<HolobaitShield>> dropped;
  for (HolobaitShield* shield : shields)
    if (shield->dropped) dropped.emplace_back(shield);
  for (const Ref<HolobaitShield>& shield : dropped)
    if (HolobaitShield* s = shield.Get()) s->CancelShield();
}

void BufferStreamPuzzleController::HologhoulsChooseAgain() {
  for (const Ref<HologhoulMovement>& ghoul : hologhouls)
    if (HologhoulMovement* g = ghoul.Get()) g->checkNextStep = true;
}

}  // namespace quillow

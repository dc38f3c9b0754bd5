#pragma once
// The buffer level's controller: it knows the spawn-point shields and the hologhouls, runs the
// scene's action list for each shield collected and for a catch, and puts the level back after
// a hologhoul reached a bait or caught Daroraraz: every spawn-point shield collectable again,
// every dropped shield cleared away, every hologhoul choosing its way anew.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace quillow {

class ActionList;
class HolobaitShield;
class HologhoulMovement;

class BufferStreamPuzzleController : public Behaviour {
 public:
  static constexpr int SPAWNPOINTS = 9;
  // The framework's destination accuracy while the level runs, and after it stops.
  static constexpr float ACTIVEACCURACY = 1.0f;
  static constexpr float STOPPEDACCURACY = 0.9f;
  // Hologhouls walk slower for gamepad players.
  static constexpr float GAMEPADGHOULSPEEDSCALE = 0.8f;

  // Scene settings: element i has ID i.
  std::vector<Ref<HolobaitShield>> ShieldSpawnPoints;
  // Run when the spawn-point shield with ID 0 ... 8 is collected.
  Ref<ActionList> collectedShield1, collectedShield2, collectedShield3, collectedShield4, collectedShield5,
      collectedShield6, collectedShield7, collectedShield8, collectedShield9;
  Ref<ActionList> darorarazHitByGhoulInteraction;

  // State.
  int lastShieldCollected = -1;
  std::vector<Ref<HologhoulMovement>> hologhouls;

  // A saved game finished loading: every spawn-point shield is collectable again.
  void initializeLoadHook();
  void ShieldCollectedByDaroRaraz(int id);
  void ShieldHitByGhoul();
  void DarorarazHitByGhoul();

  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  Ref<ActionList>* CollectedList(int id);
  void EnableAllSpawnPoints();
  void CancelDroppedShields();
  void HologhoulsChooseAgain();
  Subscription finishedLoading_;
};

}  // namespace quillow

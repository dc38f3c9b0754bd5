#pragma once
// A shield of the buffer level: either a fixed spawn-point shield that Daroraraz collects (and
// that comes back whenever the level re-enables its spawn points), or a shield she dropped as
// bait, which hologhouls chase and which she can take back by clicking it and touching it.
//
// Its sphere trigger is switched off and on in short runs so that whatever already stands on it
// is reported again: a new shield keeps a wide radius (1) for five runs, about a second, then
// settles at 0.3; every later EnableShield() gives one more run.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace quillow {

class BufferStreamPuzzleController;
class HologhoulMovement;
class SphereCollider;
class SpriteRenderer;

class HolobaitShield : public Behaviour {
 public:
  static constexpr float STARTRADIUS = 1.0f;
  static constexpr float SETTLEDRADIUS = 0.3f;
  // Off for this long, then on for this long, in real seconds: one run.
  static constexpr float REACTIVATIONSECONDS = 0.1f;
  // Runs after which the radius settles.
  static constexpr int WIDERUNS = 4;
  // A click closer than this (over x and z) is a click on a dropped shield.
  static constexpr float CLICKDISTANCE = 0.2f;

  // Set once Daroraraz touched it while it was not to be picked up: it lies there as bait.
  bool dropped = false;
  bool toBePickedUp = false;
  // Scene settings.
  bool spawnPoint = false;
  Ref<SphereCollider> colliderC;
  Ref<SpriteRenderer> cSpriteRenderer;
  // A spawn-point shield's index 0..8, its place in the controller's ShieldSpawnPoints.
  int ID = 0;

  // Hologhouls that took this shield as a target, in order; never removed.
  std::vector<Ref<HologhoulMovement>> attachedGhouls;
  // Completed reactivation runs, never reset.
  int counter = 0;
  Ref<BufferStreamPuzzleController> bufferStreamController;

  // Makes a spawn-point shield collectable again, with one reactivation run.
  void EnableShield();
  // Daroraraz collects a spawn-point shield.
  void PickUpShield();
  // Daroraraz takes a dropped shield back.
  void ResetShield();
  // The level clears the shield away (after a catch or a reached bait).
  void CancelShield();
  // A hologhoul reached this dropped shield.
  void HitGhoul();
  // One reactivation run; a new run follows until the radius settles.
  Routine DelayReactivationOfCollider();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnDisable() override;

 private:
  void TellAttachedGhouls();
  void DestroyUnlessSpawnPoint();
  void SetColliderOn(bool on);
  // Runs now between switching the collider off and on again.
  int runsHoldingColliderOff_ = 0;
};

}  // namespace quillow

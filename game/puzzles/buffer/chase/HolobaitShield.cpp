#include "game/puzzles/buffer/chase/HolobaitShield.h"

#include "game/puzzles/buffer/chase/BufferStreamPlayer.h"
#include "game/puzzles/buffer/chase/BufferStreamPuzzleController.h"
#include "game/puzzles/buffer/chase/HologhoulMovement.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputManager.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace quillow {

void HolobaitShield::Start() {
  if (SphereCollider* sphere = colliderC.Get()) sphere->radius = STARTRADIUS;
  StartCoroutine(DelayReactivationOfCollider());
  bufferStreamController = GetWorld().FindObjectOfType<BufferStreamPuzzleController>();
}

Routine HolobaitShield::DelayReactivationOfCollider() {
  for (;;) {
    SetColliderOn(false);
    ++runsHoldingColliderOff_;
    co_await WaitForSecondsRealtime{REACTIVATIONSECONDS};
    --runsHoldingColliderOff_;
    SetColliderOn(true);
    co_await WaitForSecondsRealtime{REACTIVATIONSECONDS};
    ++counter;
    if (counter > WIDERUNS) {
      if (SphereCollider* sphere = colliderC.Get()) sphere->radius = SETTLEDRADIUS;
      co_return;
    }
  }
}

void HolobaitShield::OnDisable() {
  // The runs stop with the shield; one stopped between off and on would leave the shield
  // uncollectable until the next re-enabling.
  if (runsHoldingColliderOff_ > 0) SetColliderOn(true);
  runsHoldingColliderOff_ = 0;
}

void HolobaitShield::SetColliderOn(bool on) {
  if (SphereCollider* sphere = colliderC.Get()) sphere->SetEnabled(on);
}

void HolobaitShield::Update() {
  if (spawnPoint) return;
  World& world = GetWorld();
  InputManager& input = world.Get<InputManager>();
  if (!input.GetMouseButtonDown(0)) return;
  Camera* camera = Camera::Main(world);
  if (!camera) return;
  const Vector3 mouse = input.MousePosition();
  const Vector3 point = camera->ScreenToWorldPoint({mouse.x, mouse.y, 0});
  if (FlatDistance(point, GetTransform().Position()) >= CLICKDISTANCE) return;
  // Off and on again, so that Daroraraz, if she stands on it, is reported again and takes it.
  SetColliderOn(false);
  toBePickedUp = true;
  SetColliderOn(true);
}

void HolobaitShield::OnTriggerEnter(Collider& other) {
  // A shield on its way out takes no more contacts from this step's other reports.
  if (GetGameObject().IsDestroyed()) return;
  const std::string& name = other.GetGameObject().Name();
  if (name == "hologhoul" && !spawnPoint) {
    HitGhoul();
  } else if (name == "Daroraraz" && !toBePickedUp) {
    dropped = true;
  } else if (name == "Daroraraz" && toBePickedUp && !spawnPoint) {
    ResetShield();
  } else if (name == "Daroraraz" && toBePickedUp && spawnPoint) {
    PickUpShield();
    if (BufferStreamPuzzleController* controller = bufferStreamController.Get())
      controller->ShieldCollectedByDaroRaraz(ID);
    else GetWorld().Log().Warning("HolobaitShield: no BufferStreamPuzzleController in the scene");
  }
}

void HolobaitShield::EnableShield() {
  toBePickedUp = true;
  if (SpriteRenderer* picture = cSpriteRenderer.Get()) picture->SetEnabled(true);
  StartCoroutine(DelayReactivationOfCollider());
}

void HolobaitShield::PickUpShield() {
  toBePickedUp = false;
  if (SpriteRenderer* picture = cSpriteRenderer.Get()) picture->SetEnabled(false);
  World& world = GetWorld();
  BufferStreamPlayer::PlayCarriedShieldOn(world);
  BufferStreamPlayer::Send(world, "ShowShield");
}

void HolobaitShield::ResetShield() {
  TellAttachedGhouls();
  DestroyUnlessSpawnPoint();
  World& world = GetWorld();
  BufferStreamPlayer::PlayCarriedShieldOn(world);
  BufferStreamPlayer::Send(world, "ShowShield");
}

void HolobaitShield::CancelShield() {
  TellAttachedGhouls();
  DestroyUnlessSpawnPoint();
  BufferStreamPlayer::PlayCarriedShieldOn(GetWorld());
}

void HolobaitShield::HitGhoul() {
  TellAttachedGhouls();
  if (BufferStreamPuzzleController* controller = bufferStreamController.Get()) controller->ShieldHitByGhoul();
  else GetWorld().Log().Warning("HolobaitShield: no BufferStreamPuzzleController in the scene");
  // The controller's cancel has already asked for this shield's removal; asking again is
  // harmless, and the shield stays readable until the end of the frame.
  DestroyUnlessSpawnPoint();
}

void HolobaitShield::TellAttachedGhouls() {
  // A copy: a hologhoul told may sense or drop shields in turn.
  const std::vector<Ref<HologhoulMovement>> ghouls = attachedGhouls;
  for (const Ref<HologhoulMovement>& ghoul : ghouls)
    if (HologhoulMovement* g = ghoul.Get()) g->ShieldDissapeared();
}

void HolobaitShield::DestroyUnlessSpawnPoint() {
  if (!spawnPoint) GetWorld().Destroy(GetGameObject());
}

}  // namespace quillow

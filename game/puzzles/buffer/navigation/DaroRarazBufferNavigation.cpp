/*
 * Update turns a press into at most a shield drop and a walk order, measuring the click against
 * the parent object taken in Start and leaving the walking itself to the framework's player
 * character. The messages bound in Awake change the shield and checkpoint state that Update and
 * JumpToCheckpoint use. The caryingShield flag and the shield picture's alpha are changed together
 * by ShowShield and HideShield, so other code should go through these two.
 */
#include "game/puzzles/buffer/navigation/DaroRarazBufferNavigation.h"

#include <any>
#include <vector>

#include "game/input/ControllerInputModule.h"
#include "game/puzzles/buffer/navigation/DaroRarazBufferNavUnlockPart.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/framework/Sound.h"
#include "platform/input/InputManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace quillow {

void DaroRarazBufferNavigation::Awake() {
  ReceiveMessage("ShowShield", [this](const std::any&) { ShowShield(); });
  ReceiveMessage("JumpToCheckpoint", [this](const std::any&) { JumpToCheckpoint(); });
  ReceiveMessage("RegisterCheckpoint", [this](const std::any& argument) {
    // The pointer form of any_cast gives null for an argument of another type instead of throwing,
    // so a wrong message ends in the warning.
    if (const Vector3* position = std::any_cast<Vector3>(&argument)) RegisterCheckpoint(*position);
    else GetWorld().Log().Warning("DaroRarazBufferNavigation: \"RegisterCheckpoint\" without a position");
  });
}

void DaroRarazBufferNavigation::Start() {
  transformParent = GetGameObject().Parent();
  if (!transformParent)
    GetWorld().Log().Warning("DaroRarazBufferNavigation on " + Name() + ": no parent to move as Daroraraz");
}

void DaroRarazBufferNavigation::Update() {
  World& world = GetWorld();
  const bool pressed = world.Get<InputManager>().GetMouseButtonDown(0) || ControllerInputModule::GetSelectButtonDown();
  Framework& framework = world.Get<Framework>();
  if (!pressed || !framework.State().IsInGameplay() || !CanMove) return;
  world.Log().Info("DarorarazMoving");

  Camera* camera = Camera::Main(world);
  if (!camera) return;
  const Vector2 cursor = framework.Cursor().CursorPosition();
  const Vector3 clicked = camera->ScreenToWorldPoint({cursor.x, cursor.y, 0});

  Character* player = framework.Player();
  if (player) {
    if (DebugAllowMovement) {
      // The speed scale is set at every accepted press, before any distance test, so a change of
      // DebugAllowMovement takes effect at the next press.
      player->walkSpeedScale = DEBUGWALKSPEEDSCALE;
      player->MoveToPoint(clicked, false, true);
    } else {
      player->walkSpeedScale = WALKSPEEDSCALE;
    }
  }

  // Without the object that moves as her, no click is near her.
  GameObject* self = transformParent.Get();
  if (!self) return;
  const float distance = FlatDistance(clicked, self->GetTransform().Position());
  // The two tests are not exclusive. With a shield in hand, a click 0.1 away drops it and then
  // still runs the section test below; at 2.0 only the section test runs, and at 4.0 neither does.
  if (distance < DROPDISTANCE && caryingShield) DropShield();
  if (distance < REACHDISTANCE && !DebugAllowMovement) {
    const Ray down{clicked, -GetTransform().Up()};
    // All hits are examined rather than the nearest one, so a locked section or another collider
    // lying above an enabled section does not block the click.
    for (const RaycastHit& hit : world.Get<Physics>().RaycastAll(down, RAYLENGTH)) {
      const DaroRarazBufferNavUnlockPart* part =
          hit.collider ? hit.collider->GetGameObject().GetComponent<DaroRarazBufferNavUnlockPart>() : nullptr;
      if (part && part->partEnabled) isClickingEnabledPart = true;
    }
    if (isClickingEnabledPart && player) player->MoveToPoint(clicked, false, true);
    // The flag is a member and outlives this call, so it must be cleared here or one good click
    // would let later ones pass without a section.
    isClickingEnabledPart = false;
  }
}

void DaroRarazBufferNavigation::SetShieldAlpha(float alpha) {
  if (SpriteRenderer* picture = shieldSprite.Get()) picture->SetColor({1, 1, 1, alpha});
}

void DaroRarazBufferNavigation::ShowShield() {
  SetShieldAlpha(1);
  caryingShield = true;
}

void DaroRarazBufferNavigation::HideShield() {
  SetShieldAlpha(0);
  caryingShield = false;
}

void DaroRarazBufferNavigation::RegisterCheckpoint(const Vector3& tPos) {
  GetWorld().Log().Info("RegisterCheckpoint");
  // Height is dropped because this point is the target of the jump's move, which puts her at y =
  // 0.
  const Vector3 point{tPos.x, 0, tPos.z};
  // This must be worked out before the two fields below are overwritten. A report 0.005 away from
  // the current checkpoint counts as the same one and stays silent.
  const bool changed = hasCheckpoint && FlatDistance(point, checkpointPoint) > 0.01f;
  checkpointPoint = point;
  hasCheckpoint = true;
  if (Sound* sound = checkpointSound.Get(); sound && changed) sound->Play();
}

void DaroRarazBufferNavigation::DropShield() {
  // Without a template there is nothing to lay down: she keeps her shield.
  if (!shieldTemplate) {
    GetWorld().Log().Warning("DaroRarazBufferNavigation: no shield template to drop");
    return;
  }
  const Vector3 here = GetTransform().Position();
  // Lying flat on the ground, in the level itself, not under her (bait does not walk with her).
  GameObject& shield = GetWorld().Instantiate(shieldTemplate, {here.x, 0, here.z}, QuaternionFromEuler({90, 0, 0}));
  shield.SetName("HoloShield");
  // Clearing the carried state here keeps the next click at her feet from laying down a second
  // shield.
  HideShield();
  if (Sound* sound = dropSound.Get()) sound->Play();
}

void DaroRarazBufferNavigation::JumpToCheckpoint() {
  caryingShield = false;
  HideShield();
  const float d = GoBackToCheckPointDelay;
  Sequence jump = Tweens::NewSequence(GetWorld());
  if (SpriteRenderer* shield = shieldSprite.Get()) jump.Insert(0, Tweens::DOFade(*shield, 0, FADESECONDS));
  SpriteRenderer* body = darorarazSprite.Get();
  // The steps are placed at absolute times so that she is invisible while she moves. With the
  // default delay of 1 she fades out from 1.0 to 1.3 seconds, moves from 1.3 to 1.4 and fades back
  // in from 1.4 to 1.7. If no checkpoint was registered, the target is still (0, 0, 0).
  if (body) jump.Insert(d, Tweens::DOFade(*body, 0, FADESECONDS));
  if (GameObject* self = transformParent.Get())
    jump.Insert(d + FADESECONDS, Tweens::DOMove(*self, checkpointPoint, MOVESECONDS, false));
  if (body) jump.Insert(d + FADESECONDS + MOVESECONDS, Tweens::DOFade(*body, 1, FADESECONDS));
}

void DaroRarazBufferNavigation::StopMovementAndLock() {
  CanMove = false;
  // CanMove only stops new clicks from being handled, so a walk already under way has to be ended
  // separately.
  if (Character* player = GetWorld().Get<Framework>().Player()) player->EndPath();
}

}  // namespace quillow

/*
 * Each update either looks for the player or copies the camera's x and z; her presence only gates
 * the movement, and her position is not read.
 */
#include "game/puzzles/buffer/navigation/BufferStreamFollowPlayer.h"

#include "platform/core/Dbug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {

void BufferStreamFollowPlayer::Start() {
  cT = &GetGameObject();
  FindPlayer();
}

void BufferStreamFollowPlayer::FindPlayer() {
  Character* player = GetWorld().Get<Framework>().Player();
  playerT = player ? &player->GetGameObject() : nullptr;
}

void BufferStreamFollowPlayer::Update() {
  if (!playerT || playerT->IsDestroyed()) {
    Dbug::Log("getPt");
    FindPlayer();
    // Even when the search succeeds, movement waits for the next update.
    return;
  }
  if (!followPlayer) return;
  GameObject* camera = camT.Get();
  if (!camera) return;
  Transform& own = GetTransform();
  const Vector3 c = camera->GetTransform().Position();
  // With the camera at z -10 and an offset of 4, the object lands at z -6.
  own.SetPosition({c.x, own.Position().y, c.z + zOffset});
}

}  // namespace quillow

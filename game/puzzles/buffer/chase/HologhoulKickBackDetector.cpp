/*
 * Sends the marker's own position to the player as RegisterCheckpoint, on a direct call or on a
 * contact by Daroraraz.
 */
#include "game/puzzles/buffer/chase/HologhoulKickBackDetector.h"

#include "game/puzzles/buffer/chase/BufferStreamPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/Collider.h"

namespace quillow {

void HologhoulKickBackDetector::SetCheckpointOnLoad() {
  BufferStreamPlayer::Send(GetWorld(), "RegisterCheckpoint", GetTransform().Position());
}

// Each entry sends again, so walking back over an earlier marker registers that one anew.
void HologhoulKickBackDetector::OnTriggerEnter(Collider& other) {
  if (other.GetGameObject().Name() != "Daroraraz") return;
  BufferStreamPlayer::Send(GetWorld(), "RegisterCheckpoint", GetTransform().Position());
}

}  // namespace quillow

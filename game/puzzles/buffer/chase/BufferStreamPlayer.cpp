/*
 * Finds the player character or the carried shield afresh on each call and passes one request on
 * to it. Nothing is cached between calls, so a changed scene or player needs no upkeep here.
 */
#include "game/puzzles/buffer/chase/BufferStreamPlayer.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/render/Animator.h"

namespace quillow {

GameObject* BufferStreamPlayer::Object(World& world) {
  Character* player = world.Get<Framework>().Player();
  if (!player) {
    world.Log().Warning("BufferStream: no player character in the scene");
    return nullptr;
  }
  return &player->GetGameObject();
}

void BufferStreamPlayer::Send(World& world, std::string_view message, const std::any& argument) {
  if (GameObject* player = Object(world)) player->BroadcastMessage(message, argument);
}

void BufferStreamPlayer::EndPath(World& world) {
  if (Character* player = world.Get<Framework>().Player()) player->EndPath();
}

void BufferStreamPlayer::PlayCarriedShieldOn(World& world) {
  GameObject* carried = world.Find("Holobait_shield");
  // A missing object and a missing animator both leave this null, so the single check below covers
  // the two cases.
  Animator* animator = carried ? carried->GetComponent<Animator>() : nullptr;
  if (!animator) {
    world.Log().Warning("BufferStream: no animator on \"Holobait_shield\"");
    return;
  }
  animator->Play("HoloShieldOn");
}

}  // namespace quillow

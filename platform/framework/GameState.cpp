/*
 * Works out each answer afresh from the menus, action lists, input and player, and keeps only two
 * flags of its own, so an answer can change within a frame.
 */
#include "platform/framework/GameState.h"

#include "platform/framework/Framework.h"

namespace quillow {

bool GameState::IsPaused() const {
  if (pausedByGame_) return true;
  for (const auto& menu : framework_.Menus().All())
    if (menu->pausesGame && menu->IsOn()) return true;
  return false;
}

bool GameState::IsInCutscene() const { return framework_.ActionLists().IsCutsceneRunning(); }

bool GameState::IsInSkippableCutscene() const { return framework_.ActionLists().IsSkippableCutsceneRunning(); }

bool GameState::IsInGameplay() const { return !IsPaused() && !IsInCutscene(); }

bool GameState::CanDirectlyControlPlayer() const {
  // Player() searches the world's characters, so it runs only once the other tests pass.
  return IsInGameplay() && !directControlLocked_ && framework_.Input().InputSystemOn() &&
         framework_.Player() != nullptr;
}

}  // namespace quillow

/*
 * Replaces the global variables with an empty set and clears the player's items; it changes no
 * scene, so leaving the menu takes another action.
 */
#include "game/rooms/ActionStartNewGame.h"

#include "platform/framework/Framework.h"

namespace quillow::rooms {

ActionStartNewGame::ActionStartNewGame() {
  category = ActionCategory::Custom;
  title = "Start a new game";
  description = "Forgets the progress of the game played so far";
}

float ActionStartNewGame::Run() {
  Framework& fw = GetFramework();
  fw.Variables().ReplaceAll({});
  fw.Inventory().PlayerItems().clear();
  return 0;
}

}  // namespace quillow::rooms

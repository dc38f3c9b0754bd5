/*
 * Logs the request and raises a flag on the world's shared ApplicationQuit; nothing is torn down
 * from inside the running action.
 */
#include "game/rooms/ActionQuitProgram.h"

#include "platform/core/ApplicationQuit.h"
#include "platform/core/World.h"

namespace quillow::rooms {

ActionQuitProgram::ActionQuitProgram() {
  category = ActionCategory::Custom;
  title = "Quit the game";
  description = "Ends the program";
}

float ActionQuitProgram::Run() {
  GetWorld().Log().Info("Quit the game");
  GetWorld().Get<ApplicationQuit>().requested = true;
  return 0;
}

}  // namespace quillow::rooms

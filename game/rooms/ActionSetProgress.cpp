/*
 * Writes the stored value to the global variable with the stored id, reading both fields when it
 * runs, not when it is built.
 */
#include "game/rooms/ActionSetProgress.h"

#include "platform/framework/Framework.h"

namespace quillow::rooms {

ActionSetProgress::ActionSetProgress(int id, bool v) : variableID(id), value(v) {
  category = ActionCategory::Custom;
  title = "Set progress";
  description = "Sets a boolean global variable";
}

float ActionSetProgress::Run() {
  GetFramework().Variables().SetBool(variableID, value);
  return 0;
}

}  // namespace quillow::rooms

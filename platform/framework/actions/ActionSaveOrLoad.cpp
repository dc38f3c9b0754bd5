/*
 * Passes a save or load request to the framework's save system, chosen by mode, and returns 0
 * whatever SaveGame or LoadGame reports.
 */
#include "platform/framework/actions/ActionSaveOrLoad.h"

#include "platform/framework/Framework.h"

namespace quillow {

ActionSaveOrLoad::ActionSaveOrLoad(Mode saveMode, int slot) : mode(saveMode), saveID(slot) {
  category = ActionCategory::Save;
  title = "Save or load";
  description = "Saves the game to a slot, writes the autosave, or loads a slot.";
}

float ActionSaveOrLoad::Run() {
  SaveSystem& saves = GetFramework().Saves();
  switch (mode) {
    case Mode::Save:
      saves.SaveGame(saveID);
      break;
    case Mode::Autosave:
      // saveID plays no part here: the autosave is slot 0.
      saves.SaveGame(0);
      break;
    case Mode::Load:
      saves.LoadGame(saveID);
      break;
  }
  return 0;
}

}  // namespace quillow

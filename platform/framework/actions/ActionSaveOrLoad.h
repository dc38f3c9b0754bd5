#pragma once
// Saves the game to a slot, writes the autosave (slot 0), or loads a slot.
#include "platform/framework/Action.h"

namespace quillow {

class ActionSaveOrLoad : public Action {
 public:
  enum class Mode { Save, Autosave, Load };

  explicit ActionSaveOrLoad(Mode saveMode = Mode::Autosave, int slot = 0);

  Mode mode;
  int saveID;

  float Run() override;
};

}  // namespace quillow

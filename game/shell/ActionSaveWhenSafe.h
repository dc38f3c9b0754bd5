#pragma once
// "Save When Safe": asks the scene's escape-menu object for the delayed autosave, which it runs
// once no cut-scene, conversation or subtitle is on screen. Finishes at once.
#include "platform/framework/Action.h"

namespace quillow {

class ActionSaveWhenSafe : public Action {
 public:
  ActionSaveWhenSafe();
  float Run() override;
};

}  // namespace quillow

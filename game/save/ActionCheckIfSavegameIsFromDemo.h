#pragma once
// Tells whether the autosave was made with the demo edition, whose scene numbering differs from
// the full game's: story sequences take the true outcome to ignore such an autosave. It never
// fails its action list: a missing or unreadable autosave takes the false outcome, with warnings.
#include <vector>

#include "platform/framework/ActionCheck.h"
#include "platform/framework/SaveData.h"

namespace quillow {

class ActionCheckIfSavegameIsFromDemo : public ActionCheck {
 public:
  ActionCheckIfSavegameIsFromDemo();

  float Run() override { return 0; }
  ActionOutcome End(const std::vector<std::shared_ptr<Action>>& actions) override;

  // Whether the entry of the given player sits where only the demo puts it.
  bool CheckSceneInconsistency(int playerID, const std::vector<PlayerData>& _playerData);
};

}  // namespace quillow

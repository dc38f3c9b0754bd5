#pragma once
// "Set Language": switches the game to another language and redraws every menu. Finishes at once.
#include "platform/framework/Action.h"

namespace quillow {

class ActionChangeLanguage : public Action {
 public:
  explicit ActionChangeLanguage(int language = 1);

  int newLangState;

  float Run() override;
};

}  // namespace quillow

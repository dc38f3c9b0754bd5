#pragma once
// Turns a menu on or off, with its transition or at once.
#include <string>

#include "platform/framework/Action.h"

namespace quillow {

class ActionMenuState : public Action {
 public:
  ActionMenuState(std::string menu = "", bool on = true, bool transition = true);

  std::string menuName;
  bool turnOn;
  bool doTransition;

  float Run() override;
};

}  // namespace quillow

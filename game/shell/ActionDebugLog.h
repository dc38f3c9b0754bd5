#pragma once
// "Debug log": writes its message to the engine log.
#include <string>

#include "platform/framework/Action.h"

namespace quillow {

class ActionDebugLog : public Action {
 public:
  explicit ActionDebugLog(std::string text = "");

  std::string message;

  float Run() override;
};

}  // namespace quillow

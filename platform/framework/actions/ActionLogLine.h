#pragma once
// Writes a line to the engine log.
#include <string>

#include "platform/framework/Action.h"

namespace quillow {

class ActionLogLine : public Action {
 public:
  explicit ActionLogLine(std::string text = "");

  std::string message;

  float Run() override;
};

}  // namespace quillow

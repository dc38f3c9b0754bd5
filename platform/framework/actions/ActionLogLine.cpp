/*
 * Sends its message to the world's log at info level and returns 0, so no wait follows.
 */
#include "platform/framework/actions/ActionLogLine.h"

#include "platform/core/World.h"

namespace quillow {

ActionLogLine::ActionLogLine(std::string text) : message(std::move(text)) {
  category = ActionCategory::Engine;
  title = "Log line";
  description = "Writes a line to the log.";
}

float ActionLogLine::Run() {
  GetWorld().Log().Info(message);
  return 0;
}

}  // namespace quillow

/*
 * Takes over the text when constructed and writes it at info level each time the action runs.
 */
#include "game/shell/ActionDebugLog.h"

#include "platform/core/World.h"

namespace quillow {

ActionDebugLog::ActionDebugLog(std::string text) : message(std::move(text)) {
  category = ActionCategory::Custom;
  title = "Debug log";
  description = "sends a debug log message";
}

float ActionDebugLog::Run() {
  GetWorld().Log().Info(message);
  return 0;
}

}  // namespace quillow

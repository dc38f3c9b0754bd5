/*
 * Writes debug lines to the current world's log while that world's flag is on. The colour variants
 * wrap the message in a colour tag and share one check.
 */
#include "platform/core/Dbug.h"

#include "platform/core/World.h"

namespace quillow {

namespace {
struct DbugState {
  bool debugModeOn = true;
};
}  // namespace

// Returns a reference into the world's own state, so assigning to the result switches logging for
// that world only.
bool& Dbug::DEBUGMODEON() { return World::Current().Get<DbugState>().debugModeOn; }

void Dbug::Log(const std::string& message) {
  if (!DEBUGMODEON()) return;
  World::Current().Log().Info(message);
}

void Dbug::LogColoured(const char* colour, const std::string& message) {
  if (!DEBUGMODEON()) return;
  World::Current().Log().Info(std::string("<color=") + colour + ">" + message + "</color>");
}

void Dbug::LogRed(const std::string& message) { LogColoured("red", message); }
void Dbug::LogOrange(const std::string& message) { LogColoured("orange", message); }
void Dbug::LogGreen(const std::string& message) { LogColoured("green", message); }
void Dbug::LogGray(const std::string& message) { LogColoured("gray", message); }

}  // namespace quillow

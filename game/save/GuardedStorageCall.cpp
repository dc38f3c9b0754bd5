/*
 * Turns an exception thrown by the call into a warning and false; one that is not a std::exception
 * offers no text, so what is logged alone.
 */
#include "game/save/GuardedStorageCall.h"

#include <exception>

#include "platform/core/EngineLog.h"

namespace quillow {

bool GuardedStorageCall(EngineLog& log, const std::string& what, const std::function<void()>& call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    log.Warning(what + ": " + e.what());
  } catch (...) {
    log.Warning(what);
  }
  return false;
}

}  // namespace quillow

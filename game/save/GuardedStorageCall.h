#pragma once
// The boundary between the storage back-ends, which throw on file-system errors, and the
// framework's handler slots, which must answer quietly: runs the call, and on an error writes
// what + ": " + the error as a warning and answers false.
#include <functional>
#include <string>

namespace quillow {

class EngineLog;

bool GuardedStorageCall(EngineLog& log, const std::string& what, const std::function<void()>& call);

}  // namespace quillow

#pragma once
#include <ostream>

#include "app/AppOptions.h"

namespace quillow::app {

// quillow replay: plays each run of a recording headless, from the files it started from, and
// prints the digest of how the runs ended as its last line. 0 when every run was played, 1 when
// the recording is refused, names a scene this build does not have, or a snapshot asked for
// could not be written.
int ReplayRecording(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace quillow::app

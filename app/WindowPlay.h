#pragma once
#include <ostream>

#include "app/AppOptions.h"

namespace quillow::app {

// Plays one built-in scene in a window until it is closed (or the --seconds are up).
int PlayInWindow(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace quillow::app

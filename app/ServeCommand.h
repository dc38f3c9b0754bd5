#pragma once
// `quillow serve [--port N] [--dir build/web] [--data-dir DIR]`: serves the browser build's page on
// 127.0.0.1 and takes its bug reports (POST /api/report) for Trello, to the real board when
// credentials are set (see TrelloConfig), else to a fake Trello on this machine whose cards are
// printed as they arrive. Runs until interrupted.
#include <ostream>

#include "app/AppOptions.h"

namespace quillow::app {

// Returns the exit status: 0 once stopped (SIGINT, SIGTERM), 1 when the page or a port is missing.
int RunServe(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace quillow::app

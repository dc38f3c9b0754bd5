#pragma once
// `quillow serve [--port N] [--dir build/web] [--data-dir DIR]`: serves the browser build's page on
// 127.0.0.1 and takes its bug reports (POST /api/report) for Trello, to the real board when
// credentials are set (see TrelloConfig), else to a fake Trello on this machine whose cards are
// printed as they arrive. Runs until interrupted.
#include <ostream>
#include <string>
#include <vector>

namespace quillow::app {

// args: what follows "serve". Returns the exit status (2 for a bad command line).
int RunServe(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
const char* ServeUsageText();

}  // namespace quillow::app

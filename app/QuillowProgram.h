#pragma once
// The quillow program: parses the command line and runs the chosen command.
#include <ostream>
#include <string>
#include <vector>

namespace quillow::app {

// Returns the process exit code: 0 on success, 1 when a scene was not solved or the window
// could not open, 2 for a bad command line.
int RunQuillow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace quillow::app

#pragma once
// The quillow program: parses the command line and runs the chosen command.
#include <ostream>
#include <string>
#include <vector>

namespace quillow::app {

// Returns the process exit code: 0 on success (help and --version included), 1 when a scene was
// not solved or something could not be written or opened, 2 for a bad command line (one line on
// err, then "see quillow --help"). Results go to out, every error to err.
int RunQuillow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace quillow::app

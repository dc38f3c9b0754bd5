#pragma once
// Checks of the paths a command will write to, made before the run starts, so that a mistyped
// path costs one line instead of the whole run. Each returns "" when the path will do, or why it
// will not, naming the path as the user gave it.
#include <string>

namespace quillow::app {

class OutputPaths {
 public:
  // A file at path: its folder exists or can be made (it is made now) and takes new files, and
  // path is not a folder itself.
  static std::string WhyNotWritableFile(const std::string& path);
  // A folder at path that takes new files: made now if it is missing.
  static std::string WhyNotWritableFolder(const std::string& path);
  // A data folder: not a file, and not below a file. Whether it takes files shows at the first
  // save, which then fails as a save does.
  static std::string WhyNotDataFolder(const std::string& path);
};

}  // namespace quillow::app

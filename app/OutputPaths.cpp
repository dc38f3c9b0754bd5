#include "app/OutputPaths.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace quillow::app {

namespace fs = std::filesystem;

namespace {

// The first part of path (from the left) that exists and is not a folder, or empty.
fs::path FileOnTheWay(const fs::path& path) {
  fs::path sofar;
  for (const auto& part : path) {
    sofar /= part;
    std::error_code ec;
    const auto status = fs::status(sofar, ec);
    if (ec || !fs::exists(status)) return {};
    if (!fs::is_directory(status)) return sofar;
  }
  return {};
}

// Makes the folder if needed, then proves it takes a new file by making and removing one (as
// root, access() says yes to folders such as /proc that refuse every new file).
std::string WhyFolderTakesNoFiles(const fs::path& folder) {
  if (const fs::path file = FileOnTheWay(folder); !file.empty()) return file.string() + " is a file, not a folder";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return "cannot make the folder " + folder.string() + ": " + ec.message();
  std::string probe = (folder / ".quillow-write-check-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return folder.string() + " takes no new files: " + std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return "";
}

}  // namespace

std::string OutputPaths::WhyNotWritableFile(const std::string& path) {
  const fs::path target(path);
  std::error_code ec;
  if (fs::is_directory(target, ec)) return "it is a folder";
  if (target.filename().empty()) return "it names no file";
  return WhyFolderTakesNoFiles(target.has_parent_path() ? target.parent_path() : fs::path("."));
}

std::string OutputPaths::WhyNotWritableFolder(const std::string& path) { return WhyFolderTakesNoFiles(path); }

std::string OutputPaths::WhyNotDataFolder(const std::string& path) {
  if (const fs::path file = FileOnTheWay(path); !file.empty())
    return file == fs::path(path) ? "it is a file, not a folder" : file.string() + " is a file, not a folder";
  return "";
}

}  // namespace quillow::app

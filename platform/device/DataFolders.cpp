#include "platform/device/DataFolders.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/FileIO.h"

namespace quillow {

namespace {
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  // getenv answers null for an unset variable, which std::string must not be built from; unset and
  // empty therefore look the same to the callers.
  return value ? std::string(value) : std::string();
}
}  // namespace

std::string DataFolders::ResolvePersistentDataPath(const std::string& explicitPath) {
  if (!explicitPath.empty()) return explicitPath;
  if (auto env = Env("QUILLOW_DATA_DIR"); !env.empty()) return env;
  if (auto xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return (std::filesystem::path(xdg) / "quillow").string();
  if (auto home = Env("HOME"); !home.empty())
    return (std::filesystem::path(home) / ".local" / "share" / "quillow").string();
  return (std::filesystem::temp_directory_path() / "quillow").string();
}

DataFolders::DataFolders(const DeviceConfig& config) {
  // Absolute once, at the start: a relative folder would name another place for anything that
  // later runs from elsewhere (a report resumed by a run started in another folder).
  persistent_ = ResolvePersistentDataPath(config.persistentDataPath);
  std::error_code absoluteError;
  if (const auto absolute = std::filesystem::absolute(persistent_, absoluteError); !absoluteError)
    persistent_ = absolute.string();
  // The saves and reports hold the player's name and screenshots: the owner's only.
  CreatePrivateFolders(persistent_);
  if (!config.rawDataPath.empty()) {
    raw_ = config.rawDataPath;
  } else if (auto env = Env("QUILLOW_RAW_DATA_DIR"); !env.empty()) {
    raw_ = env;
  } else {
    raw_ = (std::filesystem::path(persistent_) / "raw").string();
  }
}

std::filesystem::path DataFolders::EngineFolder(const std::string& name) const {
  auto folder = std::filesystem::path(persistent_) / name;
  CreatePrivateFolders(folder);
  return folder;
}

}  // namespace quillow

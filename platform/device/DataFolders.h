#pragma once
#include <filesystem>
#include <string>

#include "platform/device/DeviceConfig.h"

namespace quillow {

// The persistent data folder (saves live directly in it) and the raw data folder (read-only
// content shipped with the game). Engine files of our own go into sub-folders, never directly
// into the persistent folder, because the game treats the newest file there as the last save.
class DataFolders {
 public:
  explicit DataFolders(const DeviceConfig& config);

  const std::string& PersistentDataPath() const { return persistent_; }
  const std::string& RawDataPath() const { return raw_; }
  // A sub-folder for the engine's own files (preferences, temporary files), created on demand.
  std::filesystem::path EngineFolder(const std::string& name) const;

  // --data-dir wins, then QUILLOW_DATA_DIR, then $XDG_DATA_HOME/quillow, then ~/.local/share/quillow.
  static std::string ResolvePersistentDataPath(const std::string& explicitPath);

 private:
  std::string persistent_;
  std::string raw_;
};

}  // namespace quillow

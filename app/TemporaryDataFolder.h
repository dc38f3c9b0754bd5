#pragma once
// A data folder a headless run makes for itself under the system's temporary folder (0700, as
// mkdtemp makes it) and removes, with all it holds, when the run ends, unless asked to keep it
// (--keep-data): one run's saves, screenshots and recordings are tens of megabytes.
#include <filesystem>
#include <string>

namespace quillow::app {

class TemporaryDataFolder {
 public:
  // prefix: "quillow-autoplay", "quillow-replay"; Path() is empty when no folder could be made.
  TemporaryDataFolder(const std::string& prefix, bool keep);
  ~TemporaryDataFolder();
  TemporaryDataFolder(const TemporaryDataFolder&) = delete;
  TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  bool Kept() const { return keep_; }

 private:
  std::filesystem::path path_;
  bool keep_;
};

}  // namespace quillow::app

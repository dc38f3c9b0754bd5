/*
 * Creates a uniquely named folder on construction and deletes it on destruction, reporting no
 * errors itself: a failed creation leaves the path empty.
 */
#include "app/TemporaryDataFolder.h"

#include <cstdlib>
#include <system_error>

namespace quillow::app {

TemporaryDataFolder::TemporaryDataFolder(const std::string& prefix, bool keep) : keep_(keep) {
  std::error_code ec;
  const auto temp = std::filesystem::temp_directory_path(ec);
  if (ec) return;
  std::string pattern = (temp / (prefix + "-XXXXXX")).string();
  // mkdtemp writes the chosen name over the X's in pattern.
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TemporaryDataFolder::~TemporaryDataFolder() {
  if (keep_ || path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace quillow::app

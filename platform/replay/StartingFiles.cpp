/*
 * Copies a run's starting files into memory and writes them out again elsewhere. Capture picks the
 * save files at the top of the data folder, oldest first, then the preference file, and reads each
 * within a shared size budget. Restore writes them under another folder in list order and sets
 * each write time from the tick count Capture stored.
 */
#include "platform/replay/StartingFiles.h"

#include <algorithm>
#include <fstream>

#include "platform/core/FileIO.h"
#include "platform/core/World.h"
#include "platform/device/DataFolders.h"
#include "platform/device/PreferenceStore.h"

namespace quillow {

namespace {

// A raw count of the file clock, which Restore turns back with the same clock type; 0 stands for a
// time that could not be read.
std::int64_t Ticks(const std::filesystem::path& path) {
  std::error_code ec;
  const auto time = std::filesystem::last_write_time(path, ec);
  return ec ? 0 : static_cast<std::int64_t>(time.time_since_epoch().count());
}

}  // namespace

std::vector<RecordedFile> StartingFiles::Capture(World& world) {
  namespace fs = std::filesystem;
  const fs::path root = world.Folders().PersistentDataPath();
  std::vector<fs::path> chosen;
  std::error_code ec;
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".save") chosen.push_back(it->path());
  // The oldest first, so a replay that writes them in order also gets the newest one right.
  std::sort(chosen.begin(), chosen.end(), [](const fs::path& a, const fs::path& b) {
    // Directory listings come in no fixed order, so equal times fall back to the path to keep the
    // result repeatable.
    const auto ta = Ticks(a), tb = Ticks(b);
    return ta != tb ? ta < tb : a < b;
  });
  const fs::path preferences = world.Preferences().File();
  if (fs::is_regular_file(preferences, ec)) chosen.push_back(preferences);

  std::vector<RecordedFile> files;
  std::size_t total = 0;
  for (const fs::path& path : chosen) {
    // A file outside the root, such as preferences kept elsewhere, has no place under the restored
    // folder and is skipped.
    const fs::path relative = path.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") continue;
    auto contents = ReadWholeFile(path);
    if (!contents) continue;
    // One large file does not end the loop: with 30 MiB taken, a 5 MiB file is skipped but a later
    // 2 MiB one still fits, as exactly 32 MiB is allowed.
    if (total + contents->size() > MAX_TOTAL_BYTES) {
      world.Log().Warning("Recording: " + relative.generic_string() + " is left out of the recording (too large)");
      continue;
    }
    total += contents->size();
    files.push_back({relative.generic_string(), Ticks(path), std::move(*contents)});
  }
  return files;
}

bool StartingFiles::Restore(const std::vector<RecordedFile>& files, const std::filesystem::path& folder,
                            std::string& error) {
  namespace fs = std::filesystem;
  for (const RecordedFile& f : files) {
    // The reader has checked that the path stays inside; a plain relative path joins safely.
    const fs::path target = folder / fs::path(f.path);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    {
      // The inner block closes the stream before the write time is set; a later flush would
      // replace that time with the current one.
      std::ofstream out(target, std::ios::binary | std::ios::trunc);
      out.write(f.contents.data(), static_cast<std::streamsize>(f.contents.size()));
      if (!out) {
        error = "cannot write " + target.string();
        return false;
      }
    }
    fs::last_write_time(target, fs::file_time_type(fs::file_time_type::duration(f.modified)), ec);
  }
  return true;
}

}  // namespace quillow

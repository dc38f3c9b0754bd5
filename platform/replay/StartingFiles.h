#pragma once
// The files a run starts from, kept with its recording: the saves directly in the data folder
// (the game loads from them and takes the newest as the last save) and the preference store.
// Put back into a fresh folder with their write times, a replay starts where the player did.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/replay/Recording.h"

namespace quillow {

class World;

class StartingFiles {
 public:
  // Files beyond this total are left out (and the log says so): a recording stays small.
  static constexpr std::size_t MAX_TOTAL_BYTES = 32u << 20;

  static std::vector<RecordedFile> Capture(World& world);
  // Writes the files under folder, which should be fresh; false with the reason on a failure.
  static bool Restore(const std::vector<RecordedFile>& files, const std::filesystem::path& folder, std::string& error);
};

}  // namespace quillow

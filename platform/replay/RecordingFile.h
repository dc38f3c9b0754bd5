#pragma once
// The recording file: a header, then each run with its frame records. Versioned: a build reads
// its own format version only and says clearly why it refuses any other file, a cut-short one
// included. Nothing in a file read from outside can make the reader crash, loop or allocate
// more than the file's own size.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/BuildVersion.h"
#include "platform/replay/Recording.h"

namespace quillow {

class RecordingFile {
 public:
  static constexpr std::uint16_t FORMAT_VERSION = 1;
  // The build that writes the file, kept in it so a report says which build played.
  static constexpr const char* BUILD_VERSION = "quillow " QUILLOW_VERSION;

  static std::vector<std::uint8_t> Encode(const Recording& recording);
  // The recording, or nothing with the reason in error. Every frame record is checked.
  static std::optional<Recording> Decode(std::span<const std::uint8_t> bytes, std::string& error);

  // Written in one step (temporary file, then rename), so a reader never sees half a file.
  static bool Save(const Recording& recording, const std::filesystem::path& path, std::string& error);
  static std::optional<Recording> Load(const std::filesystem::path& path, std::string& error);
};

}  // namespace quillow

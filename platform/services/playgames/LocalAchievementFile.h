#pragma once
// The local back-end's file: a header line, then one JSON line per achievement the player has
// made progress on. Each line stands alone, so a file cut short (a damaged disk, a copy broken
// off) loses only the line that was cut; every complete line before it still reads. Written
// through a temporary file and a rename, so a write that fails leaves the old file.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/playgames/AchievementRecord.h"

namespace quillow {

class LocalAchievementFile {
 public:
  LocalAchievementFile(std::filesystem::path file, std::filesystem::path stagingFolder);

  struct Contents {
    std::vector<AchievementRecord> records;
    // Lines that could not be read (a cut-short or damaged file).
    int unreadableLines = 0;
  };
  // A missing file reads as no records.
  Contents Read() const;
  // The same from the file's text.
  static Contents Parse(const std::string& text);
  bool Write(const std::vector<AchievementRecord>& records, std::string* error = nullptr) const;

  const std::filesystem::path& Path() const { return file_; }

 private:
  std::filesystem::path file_;
  std::filesystem::path staging_;
};

}  // namespace quillow

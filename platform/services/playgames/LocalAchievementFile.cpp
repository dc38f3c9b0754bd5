/*
 * Stores achievement progress as one JSON object per line and reads it back. Read judges each line
 * by itself, so a damaged one is counted and skipped while the rest still load. Write replaces the
 * whole file, so callers must pass every record they want to keep.
 */
#include "platform/services/playgames/LocalAchievementFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

#include "platform/core/FileIO.h"

namespace quillow {

namespace {
constexpr const char* FORMAT = "quillow-playgames-local";
}

LocalAchievementFile::LocalAchievementFile(std::filesystem::path file, std::filesystem::path stagingFolder)
    : file_(std::move(file)), staging_(std::move(stagingFolder)) {}

LocalAchievementFile::Contents LocalAchievementFile::Read() const {
  Contents contents;
  const auto text = ReadWholeFile(file_);
  if (!text) return contents;
  std::istringstream lines(*text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    // With exceptions turned off, a broken line gives a discarded value, which is not an object
    // and is counted as unreadable below.
    const auto json = nlohmann::json::parse(line, nullptr, false);
    if (json.is_object() && json.value("format", "") == FORMAT) continue;
    if (!json.is_object() || !json.contains("id") || !json["id"].is_string() || json["id"].get<std::string>().empty()) {
      ++contents.unreadableLines;
      continue;
    }
    AchievementRecord record;
    record.id = json["id"].get<std::string>();
    // A missing field or one of the wrong type keeps its default; only a bad id costs the whole
    // line.
    if (json.contains("completed") && json["completed"].is_boolean()) record.completed = json["completed"].get<bool>();
    if (json.contains("percentCompleted") && json["percentCompleted"].is_number())
      record.percentCompleted = std::clamp(json["percentCompleted"].get<double>(), 0.0, 100.0);
    // A later line for the same achievement wins.
    auto same = std::find_if(contents.records.begin(), contents.records.end(),
                             [&](const AchievementRecord& r) { return r.id == record.id; });
    // The later record replaces the earlier one entirely but keeps its place in the order.
    if (same != contents.records.end()) *same = record;
    else contents.records.push_back(record);
  }
  return contents;
}

bool LocalAchievementFile::Write(const std::vector<AchievementRecord>& records, std::string* error) const {
  std::string text = nlohmann::json{{"format", FORMAT}, {"version", 1}}.dump() + "\n";
  // dump would throw on an id that is not valid UTF-8; the replace handler substitutes the bad
  // bytes. An indent of -1 keeps each record on a single line.
  for (const auto& record : records)
    text += nlohmann::json{{"id", record.id}, {"completed", record.completed}, {"percentCompleted", record.percentCompleted}}
                .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
            "\n";
  return WriteFileAtomically(file_, text, staging_, error);
}

}  // namespace quillow

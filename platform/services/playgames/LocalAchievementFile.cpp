#include "platform/services/playgames/LocalAchievementFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "platform/core/FileIO.h"

namespace quillow {

namespace {
constexpr const char* FORMAT = "quillow-playgames-local";
}

LocalAchievementFile::LocalAchievementFile(std::filesystem::path file, std::filesystem::path stagingFolder)
    : file_(std::move(file)), staging_(std::move(stagingFolder)) {}

namespace {

// The header line: the format's name and its version, both of their own type.
bool IsHeader(const nlohmann::json& json) {
  const auto format = json.find("format");
  if (format == json.end()) return false;
  const auto version = json.find("version");
  return format->is_string() && format->get<std::string>() == FORMAT &&
         (version == json.end() || version->is_number_integer());
}

// One achievement's line; nothing when a field is missing or of another type than it should be.
std::optional<AchievementRecord> RecordOf(const nlohmann::json& json) {
  const auto id = json.find("id");
  if (id == json.end() || !id->is_string() || id->get<std::string>().empty()) return std::nullopt;
  AchievementRecord record;
  record.id = id->get<std::string>();
  if (const auto completed = json.find("completed"); completed != json.end()) {
    if (!completed->is_boolean()) return std::nullopt;
    record.completed = completed->get<bool>();
  }
  if (const auto percent = json.find("percentCompleted"); percent != json.end()) {
    if (!percent->is_number()) return std::nullopt;
    const double value = percent->get<double>();
    if (!std::isfinite(value)) return std::nullopt;
    record.percentCompleted = std::clamp(value, 0.0, 100.0);
  }
  return record;
}

}  // namespace

LocalAchievementFile::Contents LocalAchievementFile::Read() const {
  const auto text = ReadWholeFile(file_);
  if (!text) return {};
  return Parse(*text);
}

LocalAchievementFile::Contents LocalAchievementFile::Parse(const std::string& text) {
  Contents contents;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    const auto json = nlohmann::json::parse(line, nullptr, false);
    // Every field is checked for its type before it is read: a hand-edited or damaged line is
    // passed over (and counted), never a reason for the whole file to fail.
    if (json.is_object() && IsHeader(json)) continue;
    const auto record = json.is_object() ? RecordOf(json) : std::nullopt;
    if (!record) {
      ++contents.unreadableLines;
      continue;
    }
    // A later line for the same achievement wins.
    auto same = std::find_if(contents.records.begin(), contents.records.end(),
                             [&](const AchievementRecord& r) { return r.id == record->id; });
    if (same != contents.records.end()) *same = *record;
    else contents.records.push_back(*record);
  }
  return contents;
}

bool LocalAchievementFile::Write(const std::vector<AchievementRecord>& records, std::string* error) const {
  std::string text = nlohmann::json{{"format", FORMAT}, {"version", 1}}.dump() + "\n";
  for (const auto& record : records)
    text +=
        nlohmann::json{
            {"id", record.id}, {"completed", record.completed}, {"percentCompleted", record.percentCompleted}}
            .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
        "\n";
  return WriteFileAtomically(file_, text, staging_, error);
}

}  // namespace quillow

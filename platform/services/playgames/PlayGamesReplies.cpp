/*
 * Turns web reply bodies into records with the parser's exceptions switched off, so text that is
 * not JSON comes back as nullopt or false instead of throwing.
 */
#include "platform/services/playgames/PlayGamesReplies.h"

#include <nlohmann/json.hpp>

namespace quillow::PlayGamesReplies {

namespace {

using nlohmann::json;

std::string StringField(const json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<AchievementPage> Achievements(std::string_view body) {
  const json page = json::parse(body, nullptr, false);
  if (!page.is_object()) return std::nullopt;
  const auto items = page.find("items");
  // A body without items is a valid empty page, but items of another type rejects the whole body.
  if (items != page.end() && !items->is_array()) return std::nullopt;
  AchievementPage result;
  if (items != page.end()) {
    for (const auto& item : *items) {
      if (!item.is_object()) continue;
      AchievementRecord record;
      record.id = StringField(item, "id");
      if (record.id.empty()) continue;
      record.completed = StringField(item, "achievementState") == "UNLOCKED";
      // The service's state is the only source here: UNLOCKED gives 100, and every other or
      // missing state gives 0.
      record.percentCompleted = record.completed ? 100.0 : 0.0;
      result.records.push_back(std::move(record));
    }
  }
  result.nextPageToken = StringField(page, "nextPageToken");
  return result;
}

bool IsObject(std::string_view body) { return json::parse(body, nullptr, false).is_object(); }

}  // namespace quillow::PlayGamesReplies

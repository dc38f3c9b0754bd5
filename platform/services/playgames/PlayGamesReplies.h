#pragma once
// What the Play Games web interface's replies say, read from their bodies. A body without the
// documented shape answers empty; items without a string ID are left out, and a field of the wrong
// type reads as absent.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/playgames/AchievementRecord.h"

namespace quillow::PlayGamesReplies {

// GET /games/v1/players/me/achievements: {"items": [...], "nextPageToken": "..."}.
struct AchievementPage {
  std::vector<AchievementRecord> records;
  std::string nextPageToken;
};
std::optional<AchievementPage> Achievements(std::string_view body);

// Sign-in (GET /games/v1/players/me) and unlock/reveal replies: any JSON object.
bool IsObject(std::string_view body);

}  // namespace quillow::PlayGamesReplies

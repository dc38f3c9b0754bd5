/*
 * Turns the names of the achievement table into readable titles and pairs each title with its
 * identifier for the service's configuration.
 */
#include "game/achievements/AchievementTable.h"

#include <algorithm>
#include <cctype>

namespace quillow {

std::string AchievementTitle(const std::string& name) {
  std::size_t start = 0;
  while (start < name.size() && std::isdigit(static_cast<unsigned char>(name[start]))) ++start;
  // Dropped only after digits: "03_a" gives "a", but "_a" gives " a".
  if (start > 0 && start < name.size() && name[start] == '_') ++start;
  std::string title = name.substr(start);
  std::replace(title.begin(), title.end(), '_', ' ');
  return title;
}

std::vector<PlayGamesAchievement> PlayGamesCatalogue() {
  std::vector<PlayGamesAchievement> catalogue;
  for (const auto& entry : ACHIEVEMENT_TABLE) catalogue.push_back({entry.id, AchievementTitle(entry.name)});
  return catalogue;
}

}  // namespace quillow

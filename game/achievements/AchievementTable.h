#pragma once
// The game's 24 achievements: the names the story sequences use, and each one's identifier in
// Play Games. The identifiers are this build's own entries of the shape the service gives out
// (18 letters and digits, one 16-character prefix for the whole game, the last two telling them
// apart); a build set up against a real Play Games console replaces them here, and only here.
#include <array>
#include <string>
#include <vector>

#include "platform/services/playgames/PlayGamesConfig.h"

namespace quillow {

struct AchievementTableEntry {
  const char* name;
  const char* id;
};

inline constexpr std::array<AchievementTableEntry, 24> ACHIEVEMENT_TABLE{{
    {"00_Find_the_Light_Sprites", "CgkIq7uL9wQ0EAIQAA"},
    {"03_Social_butterfly", "CgkIq7uL9wQ0EAIQAB"},
    {"04_Mmmm_jam", "CgkIq7uL9wQ0EAIQAC"},
    {"05_Speed_of_Light_Sprite", "CgkIq7uL9wQ0EAIQAD"},
    {"06_Smart_robot", "CgkIq7uL9wQ0EAIQAE"},
    {"07_Spooky_surprise", "CgkIq7uL9wQ0EAIQAF"},
    {"08_grizzly_gate_keeper", "CgkIq7uL9wQ0EAIQAG"},
    {"09_Captains_log", "CgkIq7uL9wQ0EAIQAH"},
    {"10_Robot_parts", "CgkIq7uL9wQ0EAIQAI"},
    {"11_Rise_and_shine", "CgkIq7uL9wQ0EAIQAJ"},
    {"12_Dragon_Spotting", "CgkIq7uL9wQ0EAIQAK"},
    {"13_Crissys_tale", "CgkIq7uL9wQ0EAIQAL"},
    {"14_Why_bunnies", "CgkIq7uL9wQ0EAIQAM"},
    {"15_Squish_a_Squirt", "CgkIq7uL9wQ0EAIQAN"},
    {"16_Be_kind", "CgkIq7uL9wQ0EAIQAO"},
    {"17_Rainbow_brites", "CgkIq7uL9wQ0EAIQAP"},
    {"18_Dark_story", "CgkIq7uL9wQ0EAIQAQ"},
    {"19_They_be_Planimals", "CgkIq7uL9wQ0EAIQAR"},
    {"20_Lazy_Fernbloom", "CgkIq7uL9wQ0EAIQAS"},
    {"21_Full_steam_ahead", "CgkIq7uL9wQ0EAIQAT"},
    {"22_Robot_rock", "CgkIq7uL9wQ0EAIQAU"},
    {"23_Ghost_talk", "CgkIq7uL9wQ0EAIQAV"},
    {"24_Shiny_new_Shield", "CgkIq7uL9wQ0EAIQAW"},
    {"25_Heros_Journey", "CgkIq7uL9wQ0EAIQAX"},
}};

// The title a screen shows for a name: "00_Find_the_Light_Sprites" -> "Find the Light Sprites".
std::string AchievementTitle(const std::string& name);

// The achievements as the Play Games service is configured with them, in table order.
std::vector<PlayGamesAchievement> PlayGamesCatalogue();

}  // namespace quillow

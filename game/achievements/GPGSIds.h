/*
 * Gives each row of the achievement table a compile-time name by tying a constant to a fixed
 * index. The constants point at the table's own strings, so a replaced identifier is picked up
 * without a change here. A changed row order is not: a row inserted in the middle moves the later
 * constants onto their neighbours' identifiers, and the code still compiles.
 */
#pragma once
// The Play Games identifiers as named constants, "achievement_" + the lower-case name without its
// number. Read from the achievement table, so the identifiers are replaced in one place.
#include "game/achievements/AchievementTable.h"

namespace quillow {

class GPGSIds {
 public:
  static constexpr const char* achievement_find_the_light_sprites = ACHIEVEMENT_TABLE[0].id;
  // The index is the row and not the number in the name: the names go from 00 straight to 03, so
  // row 1 is "03_Social_butterfly".
  static constexpr const char* achievement_social_butterfly = ACHIEVEMENT_TABLE[1].id;
  static constexpr const char* achievement_mmmm_jam = ACHIEVEMENT_TABLE[2].id;
  static constexpr const char* achievement_speed_of_light_sprite = ACHIEVEMENT_TABLE[3].id;
  static constexpr const char* achievement_smart_robot = ACHIEVEMENT_TABLE[4].id;
  static constexpr const char* achievement_spooky_surprise = ACHIEVEMENT_TABLE[5].id;
  static constexpr const char* achievement_grizzly_gate_keeper = ACHIEVEMENT_TABLE[6].id;
  static constexpr const char* achievement_captains_log = ACHIEVEMENT_TABLE[7].id;
  static constexpr const char* achievement_robot_parts = ACHIEVEMENT_TABLE[8].id;
  static constexpr const char* achievement_rise_and_shine = ACHIEVEMENT_TABLE[9].id;
  static constexpr const char* achievement_dragon_spotting = ACHIEVEMENT_TABLE[10].id;
  static constexpr const char* achievement_crissys_tale = ACHIEVEMENT_TABLE[11].id;
  static constexpr const char* achievement_why_bunnies = ACHIEVEMENT_TABLE[12].id;
  static constexpr const char* achievement_squish_a_squirt = ACHIEVEMENT_TABLE[13].id;
  static constexpr const char* achievement_be_kind = ACHIEVEMENT_TABLE[14].id;
  static constexpr const char* achievement_rainbow_brites = ACHIEVEMENT_TABLE[15].id;
  static constexpr const char* achievement_dark_story = ACHIEVEMENT_TABLE[16].id;
  static constexpr const char* achievement_they_be_planimals = ACHIEVEMENT_TABLE[17].id;
  static constexpr const char* achievement_lazy_fernbloom = ACHIEVEMENT_TABLE[18].id;
  static constexpr const char* achievement_full_steam_ahead = ACHIEVEMENT_TABLE[19].id;
  static constexpr const char* achievement_robot_rock = ACHIEVEMENT_TABLE[20].id;
  static constexpr const char* achievement_ghost_talk = ACHIEVEMENT_TABLE[21].id;
  static constexpr const char* achievement_shiny_new_shield = ACHIEVEMENT_TABLE[22].id;
  // The last of 24 rows. If the table lost a row, this index would be out of range, which a
  // constant expression rejects at compile time.
  static constexpr const char* achievement_heros_journey = ACHIEVEMENT_TABLE[23].id;
};

}  // namespace quillow

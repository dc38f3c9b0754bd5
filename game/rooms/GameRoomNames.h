#pragma once
// The game's rooms by name, in build order, and where their progress is kept. A room's build
// number is its place in ROOMS_IN_BUILD: the autosave's demo check reads 1 as "Study" and 2 as
// "Greenhouse1".
#include <array>

namespace quillow::rooms {

constexpr const char* INTRO = "Intro";
constexpr const char* STUDY = "Study";
constexpr const char* GREENHOUSE1 = "Greenhouse1";
constexpr const char* ENGINE_ROOM = "EngineRoom";
constexpr const char* BUFFER_STREAM = "BufferStream";
constexpr const char* OBSERVATORY = "Observatory";
constexpr const char* LOADING = "Loading";

constexpr std::array<const char*, 7> ROOMS_IN_BUILD{INTRO,         STUDY,       GREENHOUSE1, ENGINE_ROOM,
                                                    BUFFER_STREAM, OBSERVATORY, LOADING};

// Global variables, one per solved puzzle (bool), and the credits seen at the end.
constexpr int SLIDE_SOLVED = 1;
constexpr int CIRCLE_SOLVED = 2;
constexpr int SIGIL_SOLVED = 3;
constexpr int CHASE_SOLVED = 4;
constexpr int JOURNEY_DONE = 5;

// The achievement each puzzle's solved sequence sets, and the one the credits set.
constexpr const char* SLIDE_ACHIEVEMENT = "00_Find_the_Light_Sprites";
constexpr const char* CIRCLE_ACHIEVEMENT = "17_Rainbow_brites";
constexpr const char* SIGIL_ACHIEVEMENT = "18_Dark_story";
constexpr const char* CHASE_ACHIEVEMENT = "24_Shiny_new_Shield";
constexpr const char* JOURNEY_ACHIEVEMENT = "25_Heros_Journey";

}  // namespace quillow::rooms

#pragma once
// The game's music: one tune per room, written for the game as MIDI and rendered at build time
// (sounds/README.md). The sound generator composes each from this table, so a track's length
// here is exactly the length of its file: bars x 4 beats at its tempo.
#include <string_view>

namespace quillow {

struct RoomMusicTrack {
  const char* scene;  // the room (scene name) this tune belongs to
  const char* clip;   // the clip's name; its file is the name in lower case, '-' for spaces
  int beatsPerMinute;
  int bars;
  constexpr float Seconds() const {
    return static_cast<float>(bars) * 4.0f * 60.0f / static_cast<float>(beatsPerMinute);
  }
};

inline constexpr RoomMusicTrack ROOM_MUSIC_TRACKS[] = {
    {"Intro", "Music Intro", 84, 14},
    {"Study", "Music Study", 76, 12},
    {"Greenhouse1", "Music Greenhouse", 92, 14},
    {"EngineRoom", "Music Engine Room", 112, 18},
    {"BufferStream", "Music Buffer Stream", 124, 20},
    {"Observatory", "Music Observatory", 66, 10},
    {"Credits", "Music Credits", 96, 16},
    // The shell scene's gramophone.
    {"Shell", "Sea Shanty", 108, 16},
};

// The track of a room, or null for a room without music of its own.
constexpr const RoomMusicTrack* FindRoomMusic(std::string_view scene) {
  for (const RoomMusicTrack& t : ROOM_MUSIC_TRACKS)
    if (scene == t.scene) return &t;
  return nullptr;
}

}  // namespace quillow

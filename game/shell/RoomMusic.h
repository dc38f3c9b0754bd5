#pragma once
// A room's music: an object "Music" with an audio source that loops the room's tune from the
// moment the room starts, played through the framework's sound as music (so the player's music
// volume, through MusicVolumeCorrector, and the fade before a load reach it). One call per room
// builder: RoomMusic::AddTo(world, "Study").
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace quillow {

class World;

class RoomMusic : public Behaviour {
 public:
  // The scene name of the tune (a row of ROOM_MUSIC_TRACKS).
  std::string track;

  // Adds the room's music object; null (and a warning) for a room without a tune.
  static RoomMusic* AddTo(World& world, std::string_view scene, float relativeVolume = 0.8f);

  void Start() override;
};

}  // namespace quillow

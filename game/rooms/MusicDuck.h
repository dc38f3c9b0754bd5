#pragma once
// Steps the room's music down while a jingle plays (the chase's fanfare, the circle's), so the
// fanfare, the achievement chime that comes with it and the tune do not pile up into the
// limiter; the music comes back once the jingle is over, or when the room goes.
#include <string_view>

#include "platform/core/Behaviour.h"

namespace quillow {

class Sound;
class World;

class MusicDuck : public Behaviour {
 public:
  // The mixer snapshot in force while the jingle plays: the music at this share, the rest as is.
  static constexpr const char* SNAPSHOT = "Jingle";
  static constexpr float MUSIC_SHARE = 0.35f;
  static constexpr float DOWN_SECONDS = 0.12f;
  static constexpr float UP_SECONDS = 0.8f;

  Sound* jingle = nullptr;

  // An object of its own that follows the jingle's sound.
  static MusicDuck& AddTo(World& world, Sound& jingle);
  // The same for the sound on the scene's object of that name; null where there is none.
  static MusicDuck* AddTo(World& world, std::string_view jingleObject);

  void Update() override;
  void OnDestroy() override;

 private:
  bool ducked_ = false;
  void Duck(bool down);
};

}  // namespace quillow

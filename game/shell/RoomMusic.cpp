/*
 * Looks a scene up in the track table and, on a match, builds one object that holds a looping
 * source, the framework sound that plays it and the behaviour whose Start sets it going.
 */
#include "game/shell/RoomMusic.h"

#include "game/shell/RoomMusicTracks.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/Sound.h"

namespace quillow {

RoomMusic* RoomMusic::AddTo(World& world, std::string_view scene, float relativeVolume) {
  const RoomMusicTrack* tune = FindRoomMusic(scene);
  if (!tune) {
    world.Log().Warning("No music for the room '" + std::string(scene) + "'");
    return nullptr;
  }
  GameObject& object = world.CreateObject("Music");
  auto& source = object.AddComponent<AudioSource>();
  // The length comes from the table, not from a file: the study's 12 bars at 76 beats a minute
  // give 12 x 4 x 60 / 76, about 37.9 seconds.
  source.SetClip(AudioClip::Create(tune->clip, tune->Seconds()));
  source.SetLoop(true);
  source.SetVolume(relativeVolume);
  auto& sound = object.AddComponent<Sound>();
  sound.soundType = SoundType::Music;
  sound.relativeVolume = relativeVolume;
  auto& music = object.AddComponent<RoomMusic>();
  music.track = std::string(scene);
  return &music;
}

void RoomMusic::Start() {
  // Through the framework's sound: its type puts the source in the music group on real time.
  if (Sound* sound = GetComponent<Sound>(); sound && !sound->IsPlaying()) sound->Play();
}

}  // namespace quillow

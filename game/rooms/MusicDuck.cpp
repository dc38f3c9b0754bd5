/*
 * Polls one jingle every frame and moves the mixer between a snapshot with lowered music and
 * "Normal" when the jingle starts or stops.
 */
#include "game/rooms/MusicDuck.h"

#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/Sound.h"

namespace quillow {

MusicDuck& MusicDuck::AddTo(World& world, Sound& jingle) {
  auto& duck = world.CreateObject("Music Duck").AddComponent<MusicDuck>();
  duck.jingle = &jingle;
  return duck;
}

MusicDuck* MusicDuck::AddTo(World& world, std::string_view jingleObject) {
  GameObject* holder = world.Find(std::string(jingleObject));
  Sound* sound = holder ? holder->GetComponent<Sound>() : nullptr;
  return sound ? &AddTo(world, *sound) : nullptr;
}

void MusicDuck::Update() {
  const bool playing = jingle && jingle->IsPlaying();
  // Acts on a change alone, so the transition is not begun again every frame.
  if (playing != ducked_) Duck(playing);
}

void MusicDuck::OnDestroy() {
  // A room left during its jingle must not leave the next room's music down.
  if (ducked_) Duck(false);
}

void MusicDuck::Duck(bool down) {
  AudioMixer* mixer = GetWorld().TryGet<AudioMixer>();
  // Leaves ducked_ as it was, so Update tries again next frame.
  if (!mixer) return;
  // Added first because the transition below asks for it by name.
  if (down) mixer->AddSnapshot({SNAPSHOT, 1.0f, MUSIC_SHARE, 1.0f});
  mixer->TransitionToSnapshot(down ? SNAPSHOT : "Normal", down ? DOWN_SECONDS : UP_SECONDS);
  ducked_ = down;
}

}  // namespace quillow

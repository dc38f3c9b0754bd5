#pragma once
// The framework's sound object, on a scene object with an AudioSource: plays it, keeps its volume
// at the relative volume (set afresh every frame), and fades it out. The player's volume options
// are left to the game, which knows its music from its effects. Its type puts the source in the
// mixer group of that name; music runs on real time, so it plays on while the game is paused.
#include "platform/core/Behaviour.h"

namespace quillow {

class AudioSource;

enum class SoundType { SoundEffect, Music, Speech };

class Sound : public Behaviour {
 public:
  SoundType soundType = SoundType::SoundEffect;
  // 0..1: the source's volume while nothing fades.
  float relativeVolume = 1.0f;

  // The audio source on the same object, or null.
  AudioSource* Source() const;

  // Starts the clip from the start at full relative volume (ending a fade).
  void Play();
  void Stop();
  bool IsPlaying() const;
  // Lowers the volume to 0 over the time (real seconds, so it also fades while the game is
  // paused), then stops the clip. 0 or less stops at once.
  void FadeOut(float seconds);
  bool IsFadingOut() const { return fadeSeconds_ > 0; }

  void Update() override;

 private:
  void ApplyType(AudioSource& source) const;
  float fadeSeconds_ = 0;
  float fadeLeft_ = 0;
};

}  // namespace quillow

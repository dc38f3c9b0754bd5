/*
 * Drives the AudioSource on the same object, doing nothing when there is none. FadeOut with a
 * positive time only records the fade; Update lowers the volume frame by frame and stops the
 * source. fadeSeconds_ above zero marks a running fade, which Play and Stop cancel.
 */
#include "platform/framework/Sound.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace quillow {

AudioSource* Sound::Source() const { return GetComponent<AudioSource>(); }

void Sound::ApplyType(AudioSource& source) const {
  switch (soundType) {
    case SoundType::Music:
      source.SetMixerGroup(AudioMixerGroup::Music);
      source.SetFollowsGameTime(false);
      break;
    case SoundType::Speech:
      source.SetMixerGroup(AudioMixerGroup::Speech);
      break;
    default:
      source.SetMixerGroup(AudioMixerGroup::SoundEffects);
      break;
  }
}

void Sound::Play() {
  // Left set, an earlier fade would go on in Update and stop the clip just started.
  fadeSeconds_ = 0;
  if (AudioSource* source = Source()) {
    ApplyType(*source);
    source->SetVolume(relativeVolume);
    source->Play();
  }
}

void Sound::Stop() {
  fadeSeconds_ = 0;
  if (AudioSource* source = Source()) source->Stop();
}

bool Sound::IsPlaying() const {
  AudioSource* source = Source();
  return source && source->IsPlaying();
}

void Sound::FadeOut(float seconds) {
  if (seconds <= 0) {
    Stop();
    return;
  }
  fadeSeconds_ = seconds;
  fadeLeft_ = seconds;
}

void Sound::Update() {
  AudioSource* source = Source();
  if (!source) return;
  ApplyType(*source);
  if (fadeSeconds_ > 0) {
    fadeLeft_ -= GetWorld().Clock().UnscaledDeltaTime();
    if (fadeLeft_ <= 0) {
      fadeSeconds_ = 0;
      source->SetVolume(0);
      source->Stop();
      return;
    }
    // With relativeVolume 0.8 and 0.5 of 2 seconds left, this gives 0.8 * 0.5 / 2 = 0.2.
    source->SetVolume(relativeVolume * fadeLeft_ / fadeSeconds_);
    return;
  }
  if (source->IsPlaying()) source->SetVolume(relativeVolume);
}

}  // namespace quillow

#pragma once
// Plays a clip on a scene object. The game reads back its state: volume, mute, and whether the
// clip is still playing, which follows game time (a clip started while the game is paused at
// time scale 0 does not advance) unless the source is set to real time (music). The mixer, when
// the run is heard, plays what this state says.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Behaviour.h"

namespace quillow {

class AudioSource : public Behaviour {
 public:
  AudioSource();

  const std::shared_ptr<AudioClip>& GetClip() const { return clip_; }
  // Changing the clip stops the one that plays, as a sound card would.
  void SetClip(std::shared_ptr<AudioClip> clip);

  // 0..1; values outside are brought into range.
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  bool Mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Starts the clip when the source is enabled (also on its first enabling), as scene music does.
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  // Playback speed and pitch together, 0..3 (1 is as recorded); set it before Play.
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);
  // The mixer group whose volume scales this source (the framework's sound sets it by type).
  AudioMixerGroup MixerGroup() const { return group_; }
  void SetMixerGroup(AudioMixerGroup group) { group_ = group; }
  // True (the default): the clip runs on game time and stands still while the time scale is 0.
  // False: it runs on real time, as music that goes on in a paused game.
  bool FollowsGameTime() const { return followsGameTime_; }
  void SetFollowsGameTime(bool follows);

  // Starts the clip from the beginning. Without a clip, or on an inactive source, nothing plays.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // True from Play until Stop, or until the clip's length has passed in game time (never for a
  // looping clip). A paused clip is not playing.
  bool IsPlaying() const;
  // Seconds into the clip (wrapped for a looping clip); 0 when nothing plays.
  float Time() const;
  bool IsPaused() const { return playing_ && paused_; }
  // Counts the calls of Play: each start is a playback of its own for the mixer.
  std::uint32_t PlaySerial() const { return playSerial_; }

  // The engine's running number for this source: the audio system lists sources in this order.
  std::uint64_t CreationIndex() const { return creationIndex_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  double Now() const;
  double Elapsed() const;

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  bool mute_ = false;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool followsGameTime_ = true;
  float pitch_ = 1;
  AudioMixerGroup group_ = AudioMixerGroup::SoundEffects;
  std::uint32_t playSerial_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  double startTime_ = 0;
  double pausedAt_ = 0;
  std::uint64_t creationIndex_;
};

}  // namespace quillow

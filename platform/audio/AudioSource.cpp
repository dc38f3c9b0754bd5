/*
 * Works out from clock readings, without making sound itself, whether a source plays and how far
 * it has got. Play notes the start, Pause the moment of halting, and UnPause moves the start on by
 * the gap; IsPlaying and Time hold the time since the start, times the pitch, against the clip's
 * length. A clip that runs out thus needs no call to end it, and playing_ stays set until Stop.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

namespace quillow {

namespace {
std::uint64_t NextCreationIndex() {
  static std::atomic<std::uint64_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

AudioSource::AudioSource() : creationIndex_(NextCreationIndex()) {}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) { volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

// Elapsed multiplies the whole time since Play by the present pitch, so going from 1 to 2 after 3
// s moves the place to 6 s.
void AudioSource::SetPitch(float pitch) { pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 3.0f) : 1.0f; }

void AudioSource::SetFollowsGameTime(bool follows) {
  if (follows == followsGameTime_) return;
  // Keep the clip's place when its clock changes.
  const double elapsed = paused_ ? pausedAt_ - startTime_ : Now() - startTime_;
  followsGameTime_ = follows;
  if (paused_) pausedAt_ = Now();
  // With 5 s played at game time 100 and the real clock at 130, the start becomes 125. The elapsed
  // time had to be taken before the switch, on the old clock.
  startTime_ = (paused_ ? pausedAt_ : Now()) - elapsed;
}

double AudioSource::Now() const {
  const GameClock& clock = GetWorld().Clock();
  return followsGameTime_ ? clock.Time() : clock.UnscaledTime();
}

// Seconds of the clip played so far: the time since Play (less pauses) at the source's pitch.
double AudioSource::Elapsed() const { return (paused_ ? pausedAt_ - startTime_ : Now() - startTime_) * pitch_; }

void AudioSource::Play() {
  if (!clip_ || !IsActiveAndEnabled()) return;
  playing_ = true;
  paused_ = false;
  startTime_ = Now();
  ++playSerial_;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
}

void AudioSource::Pause() {
  if (!IsPlaying()) return;
  paused_ = true;
  pausedAt_ = Now();
}

void AudioSource::UnPause() {
  if (!paused_) return;
  // Started at 10, paused at 14 and resumed at 20, the start becomes 16, so 4 s still count as
  // played.
  startTime_ += Now() - pausedAt_;
  paused_ = false;
}

bool AudioSource::IsPlaying() const {
  if (!playing_ || paused_ || !clip_) return false;
  return loop_ || Elapsed() < clip_->Length();
}

float AudioSource::Time() const {
  if (!playing_ || !clip_) return 0;
  const double elapsed = Elapsed();
  const double length = clip_->Length();
  if (length <= 0) return 0;
  if (loop_) return static_cast<float>(std::fmod(elapsed, length));
  return elapsed < length ? static_cast<float>(elapsed) : 0;
}

void AudioSource::Awake() { GetWorld().Get<AudioSystem>().Register(*this); }

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (AudioSystem* audio = GetWorld().TryGet<AudioSystem>()) audio->Unregister(*this);
}

}  // namespace quillow

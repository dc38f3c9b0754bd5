#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/core/World.h"

namespace quillow {

void ParticleSystem::Play() {
  if (state_ == State::Stopped) time_ = 0;
  state_ = State::Playing;
}

void ParticleSystem::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void ParticleSystem::Stop() {
  state_ = State::Stopped;
  time_ = 0;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake_) Play();
}

// An effect on an inactive object shows nothing; it comes back from the start.
void ParticleSystem::OnDisable() { Stop(); }

void ParticleSystem::Update() {
  if (state_ != State::Playing) return;
  time_ += GetWorld().Clock().DeltaTime();
  if (time_ < duration_) return;
  if (loop_ && duration_ > 0) time_ = std::fmod(time_, duration_);
  else Stop();
}

}  // namespace quillow

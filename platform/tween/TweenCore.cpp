/*
 * Moves one tween along its timeline, from waiting through running to complete or killed. On its
 * own, a tween is driven by Step, which uses up the delay first; a nested one ignores Step and
 * Kill and is placed through GoTo. Both paths meet in GoTo, which checks the target, calls Startup
 * the first time and passes the position to Render, where easing turns it into the fraction for
 * Apply.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/World.h"

namespace quillow {

TweenCore::TweenCore(TweenTarget target, float duration)
    : duration_(std::max(0.0f, duration)), target_(std::move(target)) {}

void TweenCore::SetDelay(float seconds) {
  if (started_ || nested_) return;
  delay_ = std::max(0.0f, seconds);
  delayLeft_ = delay_;
}

void TweenCore::SetIgnoreTimeScale(bool ignore) {
  // A tween inside a sequence keeps the sequence's clock.
  if (!nested_) ignoreTimeScale_ = ignore;
}

// A nested tween also asks its parent, so a parent that is over or already freed makes it
// inactive.
bool TweenCore::IsActive() const {
  if (state_ != State::Waiting && state_ != State::Running) return false;
  if (!nested_) return true;
  const auto parent = parent_.lock();
  return parent && parent->IsActive();
}

bool TweenCore::IsPlaying() const {
  if (!IsActive() || paused_) return false;
  if (!nested_) return true;
  const auto parent = parent_.lock();
  return parent && parent->IsPlaying();
}

void TweenCore::Step(float deltaSeconds) {
  if (nested_ || paused_ || !IsActive()) return;
  if (delayLeft_ > 0) {
    // With 0.1 seconds left and a frame of 0.25, this gives -0.15, so the tween moves on by 0.15
    // in the same frame.
    delayLeft_ -= deltaSeconds;
    if (delayLeft_ > 0) return;
    // What is left of this frame after the delay runs the tween.
    deltaSeconds = -delayLeft_;
    delayLeft_ = 0;
  }
  state_ = State::Running;
  const float position = std::min(position_ + deltaSeconds, duration_);
  if (!GoTo(position)) {
    state_ = State::Killed;
    return;
  }
  // A callback inside a sequence may have ended it already.
  if (state_ == State::Running && position_ >= duration_) Finish();
}

void TweenCore::Kill(bool complete) {
  if (nested_ || !IsActive()) return;
  if (!complete) {
    state_ = State::Killed;
    return;
  }
  // A tween still waiting out its delay can be completed too: GoTo runs Startup first if it has
  // not run yet.
  delayLeft_ = 0;
  state_ = State::Running;
  if (!GoTo(duration_)) {
    state_ = State::Killed;
    return;
  }
  Finish();
}

bool TweenCore::GoTo(float position) {
  if (!target_.Alive()) return false;
  if (!started_) {
    started_ = true;
    Startup();
  }
  position_ = position;
  return Render(position);
}

bool TweenCore::Render(float position) {
  float fraction = 1.0f;
  // A zero duration skips the division, and the end gets exactly 1 whatever the curve.
  if (duration_ > 0 && position < duration_) fraction = EvaluateEase(ease_, position / duration_);
  Apply(fraction);
  return true;
}

void TweenCore::Finish() {
  if (state_ == State::Complete || state_ == State::Killed) return;
  // Set before the callback, so that a Kill or Finish made inside it returns at once.
  state_ = State::Complete;
  if (onComplete_) {
    // A copy: the callback may set a new completion callback on this very tween.
    const std::function<void()> callback = onComplete_;
    RunCallback(callback);
  }
}

void TweenCore::NestIn(const std::shared_ptr<TweenCore>& parent) {
  nested_ = true;
  parent_ = parent;
  // Cleared here, so a parent that uses the delay has to read it before this call.
  delay_ = 0;
  delayLeft_ = 0;
  ignoreTimeScale_ = false;
}

void TweenCore::RunCallback(const std::function<void()>& callback) {
  try {
    callback();
  } catch (const std::exception& e) {
    if (world_) world_->Log().Exception(std::string("Tween callback failed: ") + e.what());
  } catch (...) {
    if (world_) world_->Log().Exception("Tween callback failed: unknown error");
  }
}

}  // namespace quillow

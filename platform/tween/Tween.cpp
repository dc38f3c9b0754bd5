/*
 * Passes each call on to the tween's core, reached through a weak pointer that is locked for the
 * length of the call, so the core outlives it even if a callback drops its last other owner.
 * Queries on a tween that is gone answer false or 0.
 */
#include "platform/tween/Tween.h"

#include <exception>
#include <string>

#include "platform/core/World.h"
#include "platform/tween/TweenCore.h"

namespace quillow {

Tween Tween::SetEase(Ease ease) const {
  if (const auto core = Core()) core->SetEase(ease);
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  if (const auto core = Core()) core->SetDelay(seconds);
  return *this;
}

Tween Tween::SetIgnoreTimeScale(bool ignore) const {
  if (const auto core = Core()) core->SetIgnoreTimeScale(ignore);
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  if (const auto core = Core()) core->SetOnComplete(std::move(callback));
  return *this;
}

void Tween::Kill(bool complete) const {
  const auto core = Core();
  if (!core) return;
  try {
    // If this throws, Finish was not reached and the core still counts as running. The second Kill
    // in the handlers ends it without running the completion callback.
    core->Kill(complete);
  } catch (const std::exception& e) {
    // A getter or setter of game code failed while jumping to the end.
    core->Kill(false);
    if (World* world = core->GetWorld()) world->Log().Exception(std::string("Tween failed: ") + e.what());
  } catch (...) {
    core->Kill(false);
    if (World* world = core->GetWorld()) world->Log().Exception("Tween failed: unknown error");
  }
}

void Tween::Pause() const {
  if (const auto core = Core()) core->SetPaused(true);
}

void Tween::Play() const {
  if (const auto core = Core()) core->SetPaused(false);
}

bool Tween::IsActive() const {
  const auto core = Core();
  return core && core->IsActive();
}

bool Tween::IsPlaying() const {
  const auto core = Core();
  return core && core->IsPlaying();
}

// A live tween of zero length also answers 0, so only IsActive tells whether the tween is over.
float Tween::Duration() const {
  const auto core = Core();
  return core ? core->Duration() : 0.0f;
}

float Tween::Elapsed() const {
  const auto core = Core();
  return core ? core->Position() : 0.0f;
}

}  // namespace quillow

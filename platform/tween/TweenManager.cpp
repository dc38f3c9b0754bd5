/*
 * Keeps the list of tweens and steps it once a frame from a hook on the world's tween phase.
 * Adding appends to the list, and the kill calls only end tweens where they lie; the end of
 * Advance is where finished and nested entries are taken out. As the list shrinks only there,
 * after the loop, an index stays valid while callbacks add or kill tweens midway.
 */
#include "platform/tween/TweenManager.h"

#include <exception>
#include <string>

#include "platform/core/World.h"
#include "platform/tween/TweenCore.h"

namespace quillow {

namespace {

// Kills a tween whose game-side getter or setter threw; the other tweens go on.
template <class F>
void Guarded(World& world, TweenCore& tween, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    // Without complete, so the failed tween neither jumps to its end nor calls its completion
    // callback.
    tween.Kill(false);
    world.Log().Exception(std::string("Tween failed: ") + e.what());
  } catch (...) {
    tween.Kill(false);
    world.Log().Exception("Tween failed: unknown error");
  }
}

}  // namespace

TweenManager::TweenManager(World& world) : world_(world) {
  // The hook holds a bare pointer to this manager, so the manager must live as long as the world
  // may run it.
  world_.AddFrameHook(FramePhase::Tweens, [this] { Advance(); });
}

Tween TweenManager::Add(const std::shared_ptr<TweenCore>& tween) {
  if (!tween) return {};
  tween->SetWorld(world_);
  tweens_.push_back(tween);
  return Tween(tween);
}

void TweenManager::Advance() {
  const float scaled = world_.Clock().DeltaTime();
  const float unscaled = world_.Clock().UnscaledDeltaTime();
  // Only the tweens there before this pass; callbacks may add more while it runs.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<TweenCore> tween = tweens_[i];  // a copy: the list may grow meanwhile
    // Also passes over a tween that an earlier callback of this same pass has killed or nested.
    if (tween->Nested() || !tween->IsActive()) continue;
    Guarded(world_, *tween, [&] { tween->Step(tween->IgnoresTimeScale() ? unscaled : scaled); });
  }
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->Nested() || !t->IsActive(); });
}

int TweenManager::KillTarget(const void* targetId, bool complete) {
  // Tweens without a target have a null id, so a null here would match all of them.
  if (!targetId) return 0;
  int killed = 0;
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<TweenCore> tween = tweens_[i];
    if (tween->Nested() || !tween->IsActive() || tween->Target().Id() != targetId) continue;
    Guarded(world_, *tween, [&] { tween->Kill(complete); });
    ++killed;
  }
  return killed;
}

int TweenManager::KillAll(bool complete) {
  int killed = 0;
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<TweenCore> tween = tweens_[i];
    if (tween->Nested() || !tween->IsActive()) continue;
    Guarded(world_, *tween, [&] { tween->Kill(complete); });
    ++killed;
  }
  return killed;
}

int TweenManager::ActiveCount() const {
  int active = 0;
  for (const auto& tween : tweens_)
    if (!tween->Nested() && tween->IsActive()) ++active;
  return active;
}

}  // namespace quillow

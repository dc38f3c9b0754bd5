#pragma once
// The run's tweens: `world.Get<TweenManager>()`. Every frame, at the tween point of the frame,
// each tween that runs on its own moves on by the frame's scaled time, or by its unscaled time
// when it ignores the time scale. Tweens inside a sequence move with their sequence. Tweens made
// while the tweens advance (in a completion callback) first move in the next frame.
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace quillow {

class TweenCore;
class World;

class TweenManager {
 public:
  explicit TweenManager(World& world);
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  World& GetWorld() const { return world_; }

  // Takes a new tween in; it runs from the next time the tweens advance.
  Tween Add(const std::shared_ptr<TweenCore>& tween);

  // Kills every tween that runs on its own and writes to this target (an object for transform
  // tweens, a component for the others). Returns how many were killed.
  int KillTarget(const void* targetId, bool complete = false);
  int KillAll(bool complete = false);
  // Tweens that run on their own and are not over yet.
  int ActiveCount() const;

 private:
  void Advance();

  World& world_;
  std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace quillow

#pragma once
// The state behind a tween handle: its clock (delay, position, duration), easing, time source,
// completion callback and what it writes to. The manager steps the tweens that run on their own;
// a sequence places the tweens inside it on its own timeline.
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenTarget.h"

namespace quillow {

class World;

class TweenCore : public std::enable_shared_from_this<TweenCore> {
 public:
  TweenCore(TweenTarget target, float duration);
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;
  virtual ~TweenCore() = default;

  const TweenTarget& Target() const { return target_; }
  World* GetWorld() const { return world_; }
  void SetWorld(World& world) { world_ = &world; }

  float Duration() const { return duration_; }
  float Delay() const { return delay_; }
  // Seconds into the tween's own timeline, delay not counted.
  float Position() const { return position_; }

  Ease GetEase() const { return ease_; }
  void SetEase(Ease ease) { ease_ = ease; }
  // Only before the tween has started and while it runs on its own; inside a sequence a delay
  // becomes the tween's place on the sequence's timeline.
  void SetDelay(float seconds);
  bool IgnoresTimeScale() const { return ignoreTimeScale_; }
  void SetIgnoreTimeScale(bool ignore);
  void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }
  void SetPaused(bool paused) { paused_ = paused; }

  bool Started() const { return started_; }
  bool Nested() const { return nested_; }
  // Neither complete nor killed, nor inside a sequence that is over.
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const { return state_ == State::Complete; }

  // The manager's frame step for a tween that runs on its own.
  void Step(float deltaSeconds);
  // Ends the tween. With complete, it first jumps to its end (a sequence runs every callback it
  // has not reached yet) and then calls its completion callback; without, it stops where it is.
  // A tween inside a sequence ends with its sequence only.
  void Kill(bool complete);

  // Used by sequences: places the tween at a position of its own timeline. False once the
  // target is gone (nothing is written then).
  bool GoTo(float position);
  // Marks the tween complete and calls its completion callback once.
  void Finish();
  // Called when a sequence takes the tween in.
  void NestIn(const std::shared_ptr<TweenCore>& parent);

 protected:
  // Reads the start values; called once, when the tween first reaches its start.
  virtual void Startup() {}
  // Writes the value for a share of the way (eased, 0..1 and beyond for back curves).
  virtual void Apply(float /*fraction*/) {}
  // Puts the tween at a position of its own timeline; false when something written to is gone.
  virtual bool Render(float position);
  // Runs game code; an exception in it reaches the log and the tweens go on.
  void RunCallback(const std::function<void()>& callback);

  float duration_ = 0;

 private:
  enum class State { Waiting, Running, Complete, Killed };

  TweenTarget target_;
  World* world_ = nullptr;
  std::weak_ptr<TweenCore> parent_;
  std::function<void()> onComplete_;
  float delay_ = 0;
  float delayLeft_ = 0;
  float position_ = 0;
  Ease ease_ = DEFAULT_EASE;
  State state_ = State::Waiting;
  bool ignoreTimeScale_ = false;
  bool paused_ = false;
  bool started_ = false;
  bool nested_ = false;
};

}  // namespace quillow

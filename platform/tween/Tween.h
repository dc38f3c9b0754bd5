#pragma once
// A handle to a tween. Handles are small values: copy them, keep one in a field, compare it with
// nothing. A handle never keeps its tween alive; once the tween is over (complete, killed, its
// target destroyed, or its world gone) the handle reads as inactive and every call on it does
// nothing. A default handle is such an empty one.
//
// Settings chain in the game's style and are meant for the moment the tween is made:
//   Tweens::DOMove(transform, target, 0.5f).SetEase(Ease::InOutQuad).OnComplete([this] { Done(); });
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace quillow {

class TweenCore;

class Tween {
 public:
  Tween() = default;
  explicit Tween(const std::shared_ptr<TweenCore>& core) : core_(core) {}

  Tween SetEase(Ease ease) const;
  // Seconds to wait before starting; inside a sequence it shifts the tween's place instead.
  Tween SetDelay(float seconds) const;
  // Run on unscaled time, so the tween goes on while the game's time scale is 0.
  Tween SetIgnoreTimeScale(bool ignore = true) const;
  Tween OnComplete(std::function<void()> callback) const;

  // Without complete the tween stops where it is and its completion callback never runs; with
  // complete it jumps to its end first and then runs the callback. A tween inside a sequence
  // ends with its sequence only.
  void Kill(bool complete = false) const;
  void Pause() const;
  void Play() const;

  // Neither complete nor killed.
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  float Duration() const;
  // Seconds into the tween, its delay not counted.
  float Elapsed() const;

  std::shared_ptr<TweenCore> Core() const { return core_.lock(); }

 private:
  std::weak_ptr<TweenCore> core_;
};

}  // namespace quillow

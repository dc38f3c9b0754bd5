#pragma once
// A timeline of tweens and callbacks. Each tween sits at a start time and runs its own easing
// over its own duration there; the sequence's clock itself runs straight. Tweens on the timeline
// read their start values when the sequence reaches them, so a tween placed after another one on
// the same value starts where the other left it.
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace quillow {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() : TweenCore(TweenTarget(), 0) {}

  // Each returns false and changes nothing once the sequence has started, or for a tween that
  // has started, is inside a sequence already, is over or belongs to another world.
  bool Append(const std::shared_ptr<TweenCore>& tween);
  bool Join(const std::shared_ptr<TweenCore>& tween);
  bool Insert(float atSeconds, const std::shared_ptr<TweenCore>& tween);
  bool PrependInterval(float seconds);
  bool AppendInterval(float seconds);
  bool AppendCallback(std::function<void()> callback);
  bool InsertCallback(float atSeconds, std::function<void()> callback);

 protected:
  void Startup() override;
  bool Render(float position) override;

 private:
  struct Item {
    float start = 0;
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
    bool fired = false;
  };

  bool Accepts(const std::shared_ptr<TweenCore>& tween) const;
  bool Editable() const;

  std::vector<Item> items_;
  // Where the last tween went in; a joined tween starts there too.
  float lastStart_ = 0;
};

}  // namespace quillow

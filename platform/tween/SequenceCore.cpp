#include "platform/tween/SequenceCore.h"

#include <algorithm>

#include "platform/core/World.h"

namespace quillow {

bool SequenceCore::Editable() const {
  if (Started() || !IsActive()) {
    if (World* world = GetWorld()) world->Log().Warning("A sequence that has started cannot be changed");
    return false;
  }
  return true;
}

bool SequenceCore::Accepts(const std::shared_ptr<TweenCore>& tween) const {
  if (!tween || tween.get() == this) return false;
  if (tween->Started() || tween->Nested() || !tween->IsActive() || tween->GetWorld() != GetWorld()) {
    if (World* world = GetWorld())
      world->Log().Warning("Only a tween that has not started and is in no other sequence can join a sequence");
    return false;
  }
  return true;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) { return Insert(duration_, tween); }

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) { return Insert(lastStart_, tween); }

bool SequenceCore::Insert(float atSeconds, const std::shared_ptr<TweenCore>& tween) {
  if (!Editable() || !Accepts(tween)) return false;
  // The tween's own delay becomes part of its place on the timeline.
  const float start = std::max(0.0f, atSeconds) + tween->Delay();
  tween->NestIn(shared_from_this());
  items_.push_back({start, tween, {}, false});
  lastStart_ = start;
  duration_ = std::max(duration_, start + tween->Duration());
  return true;
}

bool SequenceCore::PrependInterval(float seconds) {
  if (!Editable()) return false;
  seconds = std::max(0.0f, seconds);
  for (Item& item : items_) item.start += seconds;
  lastStart_ += seconds;
  duration_ += seconds;
  return true;
}

bool SequenceCore::AppendInterval(float seconds) {
  if (!Editable()) return false;
  duration_ += std::max(0.0f, seconds);
  return true;
}

bool SequenceCore::AppendCallback(std::function<void()> callback) {
  return InsertCallback(duration_, std::move(callback));
}

bool SequenceCore::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (!Editable() || !callback) return false;
  const float at = std::max(0.0f, atSeconds);
  items_.push_back({at, nullptr, std::move(callback), false});
  duration_ = std::max(duration_, at);
  return true;
}

void SequenceCore::Startup() {
  // In time order; what was put in at the same time keeps the order it was put in.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

bool SequenceCore::Render(float position) {
  // At the sequence's end everything on it is over, whatever rounding did to the start times.
  const bool atEnd = position >= duration_;
  for (Item& item : items_) {
    if (position < item.start && !atEnd) break;
    if (item.callback) {
      if (!item.fired) {
        item.fired = true;
        RunCallback(item.callback);
      }
    } else {
      TweenCore& tween = *item.tween;
      if (tween.IsComplete()) continue;
      const bool over = atEnd || position >= item.start + tween.Duration();
      // A tween whose target is gone ends the whole sequence, quietly.
      if (!tween.GoTo(over ? tween.Duration() : position - item.start)) return false;
      if (over) tween.Finish();
    }
    // A callback may have killed or completed the sequence.
    if (!IsActive()) return true;
  }
  return true;
}

}  // namespace quillow

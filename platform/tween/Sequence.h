#pragma once
// A handle to a sequence: a timeline of tweens and callbacks, itself a tween (kill it, give it a
// completion callback, put it in another sequence). Build it in the frame it is made, before it
// starts; a sequence that has started refuses changes.
//
//   Sequence seq = Tweens::NewSequence(world);
//   seq.Append(Tweens::DOFade(shield, 0, 0.3f))
//       .Insert(delay, Tweens::DOFade(body, 0, 0.3f))
//       .Join(Tweens::DOScale(transform, 1.2f, 0.3f))
//       .PrependInterval(0.5f);
#include <functional>
#include <memory>

#include "platform/tween/Tween.h"

namespace quillow {

class SequenceCore;

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(const std::shared_ptr<SequenceCore>& core);

  // At the end of the timeline.
  Sequence Append(const Tween& tween) const;
  // At the start of the tween added last.
  Sequence Join(const Tween& tween) const;
  // At a time from the start of the timeline.
  Sequence Insert(float atSeconds, const Tween& tween) const;
  // A pause before everything that is on the timeline so far.
  Sequence PrependInterval(float seconds) const;
  Sequence AppendInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> callback) const;
  Sequence InsertCallback(float atSeconds, std::function<void()> callback) const;

  // The tween settings again, so a chain keeps its sequence type. A sequence has no ease of its
  // own; ease the tweens inside it.
  Sequence SetDelay(float seconds) const;
  Sequence SetIgnoreTimeScale(bool ignore = true) const;
  Sequence OnComplete(std::function<void()> callback) const;

 private:
  // A sequence's clock runs straight.
  using Tween::SetEase;
  std::shared_ptr<SequenceCore> SequenceCoreOf() const;
};

}  // namespace quillow

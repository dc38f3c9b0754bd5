/*
 * Passes timeline edits on to the sequence's core while that is alive, and returns a copy of the
 * handle so calls chain. The core's yes or no to an edit is dropped here, so a refused edit chains
 * on like an accepted one. The general settings go through the base class but return the sequence
 * type.
 */
#include "platform/tween/Sequence.h"

#include "platform/tween/SequenceCore.h"

namespace quillow {

Sequence::Sequence(const std::shared_ptr<SequenceCore>& core) : Tween(std::static_pointer_cast<TweenCore>(core)) {}

std::shared_ptr<SequenceCore> Sequence::SequenceCoreOf() const {
  // Only sequence cores are ever put into a Sequence handle.
  return std::static_pointer_cast<SequenceCore>(Core());
}

Sequence Sequence::Append(const Tween& tween) const {
  if (const auto core = SequenceCoreOf()) core->Append(tween.Core());
  return *this;
}

Sequence Sequence::Join(const Tween& tween) const {
  // The last start includes that tween's own delay: after appending a tween with delay 0.2 to an
  // empty timeline, a joined one without delay starts at 0.2 too.
  if (const auto core = SequenceCoreOf()) core->Join(tween.Core());
  return *this;
}

Sequence Sequence::Insert(float atSeconds, const Tween& tween) const {
  if (const auto core = SequenceCoreOf()) core->Insert(atSeconds, tween.Core());
  return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
  if (const auto core = SequenceCoreOf()) core->PrependInterval(seconds);
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  if (const auto core = SequenceCoreOf()) core->AppendInterval(seconds);
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
  // A callback does not move the last start, so a later Join still lines up with the last tween.
  if (const auto core = SequenceCoreOf()) core->AppendCallback(std::move(callback));
  return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> callback) const {
  if (const auto core = SequenceCoreOf()) core->InsertCallback(atSeconds, std::move(callback));
  return *this;
}

Sequence Sequence::SetDelay(float seconds) const {
  Tween::SetDelay(seconds);
  return *this;
}

Sequence Sequence::SetIgnoreTimeScale(bool ignore) const {
  Tween::SetIgnoreTimeScale(ignore);
  return *this;
}

Sequence Sequence::OnComplete(std::function<void()> callback) const {
  Tween::OnComplete(std::move(callback));
  return *this;
}

}  // namespace quillow

#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/ErrorText.h"
#include "platform/core/World.h"

namespace quillow {

namespace {
// Waits measured in seconds end within this much of their mark, so that a second made of
// sixty frames of 1/60 s counts as a second.
constexpr double TIME_EPSILON = 1e-5;

}  // namespace

RoutineScheduler::~RoutineScheduler() {
  // The world has waited for every background job by now.
  for (auto& p : parked_) p.frame.destroy();
  // Newest first: a child's frame goes before the parent frame it may refer to.
  for (auto it = routines_.rbegin(); it != routines_.rend(); ++it) {
    RoutineState& s = **it;
    if (s.running) continue;
    if (s.handle) s.handle.destroy();
    s.handle = nullptr;
    for (auto frame : std::exchange(s.heldFrames, {})) frame.destroy();
  }
}

namespace {
// The routine that runs now somewhere down this one's chain of awaited children, if any.
RoutineState* RunningBelow(const RoutineState& s) {
  for (RoutineState* r = s.ownsAwaited ? s.awaited.get() : nullptr; r; r = r->ownsAwaited ? r->awaited.get() : nullptr)
    if (r->running) return r;
  return nullptr;
}
}  // namespace

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  auto handle = routine.Release();
  std::shared_ptr<RoutineState> state = handle.promise().state;
  state->handle = handle;
  state->world = &world_;
  state->owner = &owner;
  ++owner.runningRoutines_;
  routines_.push_back(state);
  Resume(state);  // runs up to its first wait, as a routine does when started
  return RoutineHandle(state);
}

bool RoutineScheduler::IsReady(const RoutineState& s) const {
  const GameClock& clock = world_.Clock();
  switch (s.wait) {
    case RoutineWait::None:
      return false;
    case RoutineWait::NextFrame:
      return clock.FrameCount() > s.suspendedFrame;
    case RoutineWait::GameSeconds:
      return clock.FrameCount() > s.suspendedFrame && clock.Time() + TIME_EPSILON >= s.until;
    case RoutineWait::RealSeconds:
      return clock.FrameCount() > s.suspendedFrame && clock.RealtimeSinceStartup() + TIME_EPSILON >= s.until;
    case RoutineWait::EndOfFrame:
      return false;
    case RoutineWait::Until:
      return !s.ready || s.ready();
  }
  return false;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
  RoutineState& s = *state;
  if (s.done || !s.handle) return;
  s.wait = RoutineWait::None;
  s.ready = nullptr;
  s.busy = nullptr;
  s.awaited = nullptr;
  s.ownsAwaited = false;
  s.running = true;
  ++resuming_;
  s.handle.resume();
  --resuming_;
  s.running = false;
  if (s.error) {
    EndWithError(state, s.error);
    return;
  }
  if (s.stopRequested) {
    Finish(s);
  } else if (s.handle.done()) {
    Finish(s);
    ResumeWaiters(s);
  }
}

bool RoutineScheduler::ParentWaitsFor(const RoutineState& s) {
  if (!s.hasParent) return false;
  for (const auto& w : s.waiters)
    if (auto parent = w.lock())
      if (!parent->done && parent->ownsAwaited && parent->awaited.get() == &s) return true;
  return false;
}

void RoutineScheduler::EndWithError(const std::shared_ptr<RoutineState>& state, std::exception_ptr error) {
  RoutineState& s = *state;
  // A child's error is its parent's: rethrown where the parent awaits it (caught there or logged
  // when the parent ends with it). Otherwise it ends this routine only and reaches the log.
  if (ParentWaitsFor(s)) {
    s.error = std::move(error);
  } else {
    world_.Log().Exception("Routine on " + (s.owner ? s.owner->Name() : std::string("?")) +
                           " ended with an error: " + ErrorText(error));
    s.error = nullptr;
  }
  Finish(s);
  ResumeWaiters(s);
}

void RoutineScheduler::ResumeWaiters(RoutineState& s) {
  // Whoever waits for a routine goes on as soon as it ends, in the same pass: awaiting a child
  // takes no more frames than running its steps in place would.
  const auto waiters = std::move(s.waiters);
  s.waiters.clear();
  for (const auto& w : waiters) {
    auto waiting = w.lock();
    if (!waiting || waiting->done || waiting->running || waiting->stopRequested) continue;
    if (waiting->awaited.get() != &s || waiting->wait != RoutineWait::Until) continue;
    Resume(waiting);
  }
}

void RoutineScheduler::Finish(RoutineState& s) {
  if (s.done) return;
  RoutineState* const runningBelow = RunningBelow(s);
  s.done = true;
  s.ready = nullptr;
  if (s.owner) {
    --s.owner->runningRoutines_;
    s.owner = nullptr;
  }
  // A child started by awaiting it is part of this routine and ends with it (its frame first).
  if (s.ownsAwaited) {
    auto child = std::move(s.awaited);
    s.awaited = nullptr;
    s.ownsAwaited = false;
    if (child) StopState(*child);
  }
  // Not reached for a running routine (StopState leaves that to its own Resume); its frame could
  // not be freed under its feet anyway.
  if (s.running) return;
  auto held = std::exchange(s.heldFrames, {});
  const std::coroutine_handle<> own = std::exchange(s.handle, nullptr);
  if (own) held.insert(held.begin(), own);
  if (runningBelow) {
    // A descendant is running (it ended this routine's work) and may still use this frame.
    runningBelow->heldFrames.insert(runningBelow->heldFrames.end(), held.begin(), held.end());
    return;
  }
  if (own && s.busy && s.busy()) {
    // Its background job may still read the frame's locals: free the frame once the job is over.
    parked_.push_back({held.front(), std::move(s.busy)});
    held.erase(held.begin());
  }
  s.busy = nullptr;
  for (auto frame : held) frame.destroy();
}

void RoutineScheduler::StopState(RoutineState& s) {
  if (s.done) return;
  if (s.running) {
    // It is executing now (it stopped itself or its owner): end it once it suspends.
    s.stopRequested = true;
    return;
  }
  Finish(s);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (auto s = handle.State()) StopState(*s);
}

void RoutineScheduler::StopAll(Component& owner) {
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    auto s = routines_[i];
    if (s->owner == &owner) StopState(*s);
  }
}

void RoutineScheduler::ResumeFrame() {
  ++pass_;
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    auto s = routines_[i];
    if (s->done || s->running || s->stopRequested) continue;
    bool ready = false;
    try {
      ready = IsReady(*s);
    } catch (...) {
      // A wait condition that throws ends its routine like an error in the routine itself.
      EndWithError(s, std::current_exception());
      continue;
    }
    if (ready) Resume(s);
  }
  Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  ++pass_;
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    auto s = routines_[i];
    if (!s->done && !s->running && s->wait == RoutineWait::EndOfFrame && s->suspendedPass < pass_) Resume(s);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  if (resuming_ > 0) return;
  std::erase_if(parked_, [](Parked& p) {
    if (p.busy()) return false;
    p.frame.destroy();
    return true;
  });
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->done; });
}

std::size_t RoutineScheduler::RunningCount() const {
  std::size_t n = 0;
  for (const auto& s : routines_) n += s->done ? 0 : 1;
  return n;
}

}  // namespace quillow

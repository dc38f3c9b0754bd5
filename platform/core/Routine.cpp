/*
 * Awaitables here suspend a routine by recording on its shared RoutineState what it waits for,
 * which the scheduler reads later to decide when to resume it. Awaiting a Routine starts it as a
 * child that ends with its parent, while awaiting a RoutineHandle only watches one already
 * started. A Routine not yet started owns its coroutine frame and destroys it.
 */
#include "platform/core/Routine.h"

#include "platform/core/World.h"

namespace quillow {

void RoutineState::WaitFor(RoutineWait kind, double untilValue, std::function<bool()> condition) {
  wait = kind;
  until = untilValue;
  ready = std::move(condition);
  suspendedFrame = world->Clock().FrameCount();
  // An end-of-frame wait begun in pass 7 needs a pass above 7, so it cannot resume twice in one
  // pass.
  suspendedPass = world->Routines().Pass();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::Awaiter::await_suspend(Handle parent) {
  const std::shared_ptr<RoutineState>& parentState = parent.promise().state;
  // Stopped already (by its own code just before): end here without starting the child.
  if (parentState->stopRequested) return true;
  if (!parentState->owner || !routine.Valid()) return false;
  child = routine.handle_.promise().state;
  child->hasParent = true;
  // Both links must stand before Start, which runs the child to its first wait: if it throws
  // there, they route the error to the parent instead of the log.
  child->waiters.push_back(parentState);
  parentState->awaited = child;
  parentState->ownsAwaited = true;
  parentState->world->Routines().Start(*parentState->owner, std::move(routine));
  // ResumeWaiters skips a parent that is still running, so a child that ended inside Start is
  // handled here.
  if (child->done) {  // finished at once: go on without waiting
    parentState->awaited = nullptr;
    parentState->ownsAwaited = false;
    return parentState->stopRequested;
  }
  auto watched = child;
  parentState->WaitFor(RoutineWait::Until, 0, [watched] { return watched->done; });
  return true;
}

void Routine::Awaiter::await_resume() const {
  if (child && child->error) std::rethrow_exception(child->error);
}

bool RoutineHandle::Running() const {
  auto s = state_.lock();
  return s && !s->done;
}

void RoutineHandle::await_suspend(Routine::Handle h) const {
  const std::shared_ptr<RoutineState>& waiting = h.promise().state;
  if (auto target = state_.lock()) {
    target->waiters.push_back(waiting);
    waiting->awaited = target;
    // Not owned: stopping the waiting routine leaves the target running.
    waiting->ownsAwaited = false;
  }
  auto watched = state_;
  waiting->WaitFor(RoutineWait::Until, 0, [watched] {
    auto s = watched.lock();
    return !s || s->done;
  });
}

void WaitForNextFrame::await_suspend(Routine::Handle h) const { h.promise().state->WaitFor(RoutineWait::NextFrame); }

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  RoutineState& s = *h.promise().state;
  // The mark is absolute: at time 10, waiting 2.5 seconds stores 12.5.
  s.WaitFor(RoutineWait::GameSeconds, s.world->Clock().Time() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  RoutineState& s = *h.promise().state;
  s.WaitFor(RoutineWait::RealSeconds, s.world->Clock().RealtimeSinceStartup() + seconds);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const { h.promise().state->WaitFor(RoutineWait::EndOfFrame); }

void WaitUntil::await_suspend(Routine::Handle h) const { h.promise().state->WaitFor(RoutineWait::Until, 0, condition); }

void LaunchBackgroundJob(World& world, std::function<void()> job) { world.RunInBackground(std::move(job)); }

}  // namespace quillow

#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace quillow {

namespace {
// Waits measured in seconds end within this much of their mark, so that a second made of
// sixty frames of 1/60 s counts as a second.
constexpr double TIME_EPSILON = 1e-5;

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : routines_)
    if (s->handle && !s->running) {
      s->handle.destroy();
      s->handle = nullptr;
    }
}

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
    case RoutineWait::None: return false;
    case RoutineWait::NextFrame: return clock.FrameCount() > s.suspendedFrame;
    case RoutineWait::GameSeconds: return clock.FrameCount() > s.suspendedFrame && clock.Time() + TIME_EPSILON >= s.until;
    case RoutineWait::RealSeconds:
      return clock.FrameCount() > s.suspendedFrame && clock.RealtimeSinceStartup() + TIME_EPSILON >= s.until;
    case RoutineWait::EndOfFrame: return false;
    case RoutineWait::Until: return !s.ready || s.ready();
  }
  return false;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
  RoutineState& s = *state;
  if (s.done || !s.handle) return;
  s.wait = RoutineWait::None;
  s.ready = nullptr;
  s.running = true;
  ++resuming_;
  s.handle.resume();
  --resuming_;
  s.running = false;
  if (s.error) {
    world_.Log().Exception("Routine on " + (s.owner ? s.owner->Name() : std::string("?")) +
                           " ended with an error: " + Describe(s.error));
    s.error = nullptr;
    Finish(s);
    return;
  }
  if (s.handle.done() || s.stopRequested) Finish(s);
}

void RoutineScheduler::Finish(RoutineState& s) {
  if (s.done) return;
  s.done = true;
  s.ready = nullptr;
  if (s.owner) {
    --s.owner->runningRoutines_;
    s.owner = nullptr;
  }
  if (s.handle && !s.running) {
    s.handle.destroy();
    s.handle = nullptr;
  }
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
    if (!s->done && !s->running && !s->stopRequested && IsReady(*s)) Resume(s);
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
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->done; });
}

std::size_t RoutineScheduler::RunningCount() const {
  std::size_t n = 0;
  for (const auto& s : routines_) n += s->done ? 0 : 1;
  return n;
}

}  // namespace quillow

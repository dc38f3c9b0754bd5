#pragma once
// Keeps the running routines of one world and resumes them at their points in the frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace quillow {

class Component;
class World;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world) : world_(world) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll(Component& owner);

  // Frame step: routines waiting for the next frame, for a time that has passed or for a
  // condition that now holds.
  void ResumeFrame();
  // After the frame is drawn.
  void ResumeEndOfFrame();

  std::size_t RunningCount() const;
  std::uint64_t Pass() const { return pass_; }

 private:
  bool IsReady(const RoutineState& state) const;
  void Resume(const std::shared_ptr<RoutineState>& state);
  void Finish(RoutineState& state);
  void EndWithError(const std::shared_ptr<RoutineState>& state, std::exception_ptr error);
  void ResumeWaiters(RoutineState& state);
  static bool ParentWaitsFor(const RoutineState& state);
  void StopState(RoutineState& state);
  void Compact();

  struct Parked {
    std::coroutine_handle<> frame;
    std::function<bool()> busy;
  };

  World& world_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  // Frames of stopped routines whose background job still runs.
  std::vector<Parked> parked_;
  std::uint64_t pass_ = 0;
  int resuming_ = 0;
};

}  // namespace quillow

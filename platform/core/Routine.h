#pragma once
// Timed routines as C++20 coroutines. A routine belongs to the component that started it and
// ends when that component stops its routines, is disabled or is destroyed. It can wait for the
// next frame, game seconds (stand still while the time scale is 0), real seconds, the end of
// the frame, a condition, another routine, or a background job whose result comes back on the
// main thread. An exception inside a routine ends that routine only and is logged.
#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace quillow {

class Component;
class World;

enum class RoutineWait { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };

// Shared between the scheduler, the coroutine frame and any handle to the routine.
struct RoutineState {
  std::coroutine_handle<> handle;
  World* world = nullptr;
  Component* owner = nullptr;
  RoutineWait wait = RoutineWait::None;
  double until = 0;
  std::int64_t suspendedFrame = 0;
  std::uint64_t suspendedPass = 0;
  std::function<bool()> ready;
  std::exception_ptr error;
  // The routine this one waits for, and whether it is this one's own child (started by awaiting
  // it): a child ends with its parent, and its error goes to the parent instead of the log.
  std::shared_ptr<RoutineState> awaited;
  bool ownsAwaited = false;
  bool hasParent = false;
  // Routines waiting for this one; they go on in the same pass in which it ends.
  std::vector<std::weak_ptr<RoutineState>> waiters;
  // Frames of ancestors that ended while this routine was running: it may still reach into them
  // (a child holds references to its parent's locals) until it suspends, so they go after it.
  std::vector<std::coroutine_handle<>> heldFrames;
  bool done = false;
  bool running = false;
  bool stopRequested = false;

  // Called by the awaitables as the routine suspends.
  void WaitFor(RoutineWait kind, double untilValue = 0, std::function<bool()> condition = {});
};

class Routine {
 public:
  struct promise_type {
    std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { state->error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }
  // Hands the coroutine frame over to the scheduler.
  Handle Release() { return std::exchange(handle_, nullptr); }

  // Awaiting a routine starts it for the awaiting routine's owner and waits until it ends.
  struct Awaiter;
  Awaiter operator co_await() &&;

 private:
  Handle handle_;
};

struct Routine::Awaiter {
  Routine routine;
  std::shared_ptr<RoutineState> child;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle parent);
  // Rethrows the child's error in the parent, which may catch it.
  void await_resume() const;
};

inline Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this), nullptr}; }

// A weak reference to a started routine; awaiting it waits until the routine has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool Running() const;
  bool Valid() const { return !state_.expired(); }
  std::shared_ptr<RoutineState> State() const { return state_.lock(); }

  bool await_ready() const noexcept { return !Running(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}

 private:
  std::weak_ptr<RoutineState> state_;
};

struct WaitForNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits game seconds: stands still while the time scale is 0.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits real seconds, whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes after the frame has been drawn, before objects are removed.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the first frame in which the condition holds (checked once per frame).
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Runs work on a worker thread; the routine resumes on the main thread with its result. The work
// must not touch the world: give it copies of what it needs.
template <class T>
class BackgroundJob {
 public:
  using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

  explicit BackgroundJob(std::function<T()> work) : work_(std::move(work)), shared_(std::make_shared<Shared>()) {}

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    RoutineState& state = *h.promise().state;
    auto shared = shared_;
    auto work = std::move(work_);
    LaunchBackground(*state.world, [shared, work] {
      try {
        if constexpr (std::is_void_v<T>) {
          work();
          shared->value.emplace();
        } else {
          shared->value.emplace(work());
        }
      } catch (...) {
        shared->error = std::current_exception();
      }
      shared->done.store(true, std::memory_order_release);
    });
    state.WaitFor(RoutineWait::Until, 0, [shared] { return shared->done.load(std::memory_order_acquire); });
  }
  T await_resume() {
    if (shared_->error) std::rethrow_exception(shared_->error);
    if constexpr (!std::is_void_v<T>) return std::move(*shared_->value);
  }

 private:
  struct Shared {
    std::atomic<bool> done{false};
    std::optional<Value> value;
    std::exception_ptr error;
  };
  static void LaunchBackground(World& world, std::function<void()> job);
  std::function<T()> work_;
  std::shared_ptr<Shared> shared_;
};

void LaunchBackgroundJob(World& world, std::function<void()> job);

template <class T>
void BackgroundJob<T>::LaunchBackground(World& world, std::function<void()> job) {
  LaunchBackgroundJob(world, std::move(job));
}

template <class F>
auto RunInBackground(F work) -> BackgroundJob<std::invoke_result_t<F>> {
  return BackgroundJob<std::invoke_result_t<F>>(std::function<std::invoke_result_t<F>()>(std::move(work)));
}

}  // namespace quillow

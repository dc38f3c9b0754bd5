#pragma once
// A multicast event with subscriptions that end when their token goes away, so a destroyed
// receiver can never be called. Safe to subscribe or unsubscribe while the event is raised.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace quillow {

// Ends its subscription when reset or destroyed. Move-only.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (cancel_) std::exchange(cancel_, nullptr)();
  }
  bool Active() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    const std::uint64_t id = ++state_->nextId;
    state_->slots.push_back({id, std::move(handler)});
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto state = weak.lock()) state->Remove(id);
    });
  }

  void Invoke(Args... args) {
    // Handlers added while raising are called next time; removed ones are skipped at once.
    auto state = state_;
    const std::size_t count = state->slots.size();
    // A handler that throws passes the exception on to the raiser; the count must still drop.
    struct Raising {
      State& state;
      explicit Raising(State& s) : state(s) { ++state.raising; }
      ~Raising() {
        if (--state.raising == 0) state.Compact();
      }
    } raising(*state);
    for (std::size_t i = 0; i < count && i < state->slots.size(); ++i) {
      auto& slot = state->slots[i];
      if (slot.handler) {
        Handler copy = slot.handler;
        copy(args...);
      }
    }
  }

  std::size_t SubscriberCount() const {
    std::size_t n = 0;
    for (const auto& s : state_->slots) n += s.handler ? 1 : 0;
    return n;
  }

 private:
  struct Slot {
    std::uint64_t id;
    Handler handler;
  };
  struct State {
    std::vector<Slot> slots;
    std::uint64_t nextId = 0;
    int raising = 0;
    void Remove(std::uint64_t id) {
      for (auto& s : slots)
        if (s.id == id) s.handler = nullptr;
      if (raising == 0) Compact();
    }
    void Compact() {
      std::erase_if(slots, [](const Slot& s) { return !s.handler; });
    }
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace quillow

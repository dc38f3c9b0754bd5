#pragma once
// The listener list of a control (a button's onClick, a toggle's onValueChanged). Unlike the core
// Event, listeners stay until removed, as listeners wired up in a scene do; a scene builder can add
// one without keeping a token. Safe to add or remove listeners while the event is raised.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace quillow {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = std::uint64_t;

  ListenerId AddListener(Listener listener) {
    const ListenerId id = ++nextId_;
    listeners_.push_back({id, std::move(listener)});
    return id;
  }
  void RemoveListener(ListenerId id) {
    for (auto& l : listeners_)
      if (l.id == id) l.call = nullptr;
    if (raising_ == 0) Compact();
  }
  void RemoveAllListeners() {
    for (auto& l : listeners_) l.call = nullptr;
    if (raising_ == 0) Compact();
  }
  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (const auto& l : listeners_) n += l.call ? 1 : 0;
    return n;
  }

  // Listeners added while raising are called next time.
  void Invoke(Args... args) {
    const std::size_t count = listeners_.size();
    Raising guard(*this);
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
      if (!listeners_[i].call) continue;
      Listener copy = listeners_[i].call;
      copy(args...);
    }
  }

 private:
  struct Entry {
    ListenerId id;
    Listener call;
  };
  // Keeps removals safe while listeners run, also when one of them throws.
  struct Raising {
    explicit Raising(UiEvent& e) : event(e) { ++event.raising_; }
    ~Raising() {
      if (--event.raising_ == 0) event.Compact();
    }
    UiEvent& event;
  };
  void Compact() {
    std::erase_if(listeners_, [](const Entry& e) { return !e.call; });
  }
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 0;
  int raising_ = 0;
};

}  // namespace quillow

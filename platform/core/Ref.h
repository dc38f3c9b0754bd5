#pragma once
// A weak handle to a scene object or component. It reads empty once the target has been
// destroyed and removed, so a reference kept across frames can always be tested before use.
#include <memory>
#include <type_traits>

namespace quillow {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit on purpose, like assigning an object field
    if (target) ptr_ = std::static_pointer_cast<T>(target->SharedFromThis());
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.Weak()) {}  // NOLINT

  T* Get() const { return ptr_.lock().get(); }
  explicit operator bool() const { return !ptr_.expired(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { ptr_.reset(); }
  const std::weak_ptr<T>& Weak() const { return ptr_; }

 private:
  std::weak_ptr<T> ptr_;
};

}  // namespace quillow

#pragma once
// A tween of one value read and written through a getter and a setter: the start is read when
// the tween first reaches its start (so a tween queued behind another starts where that one
// ended), the end is fixed when the tween is made.
#include <cmath>
#include <functional>
#include <utility>

#include "platform/core/MathUtil.h"
#include "platform/tween/TweenCore.h"

namespace quillow {

namespace tween_detail {

// Unclamped on purpose: back curves overshoot past the end value and come back. Weighted so that
// t = 1 gives the end value exactly.
inline float LerpUnclamped(float a, float b, float t) { return a * (1.0f - t) + b * t; }
inline Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a * (1.0f - t) + b * t; }
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a * (1.0f - t) + b * t; }
inline Color LerpUnclamped(const Color& a, const Color& b, float t) {
  return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
          LerpUnclamped(a.a, b.a, t)};
}

// Snapping keeps positions on whole units.
inline float Snap(float v) { return std::round(v); }
inline Vector2 Snap(const Vector2& v) { return glm::round(v); }
inline Vector3 Snap(const Vector3& v) { return glm::round(v); }
inline Color Snap(const Color& c) { return c; }

}  // namespace tween_detail

template <class V>
class ValueTween final : public TweenCore {
 public:
  using Getter = std::function<V()>;
  using Setter = std::function<void(V)>;

  ValueTween(TweenTarget target, Getter getter, Setter setter, V end, float duration, bool snapping = false)
      : TweenCore(std::move(target), duration),
        getter_(std::move(getter)),
        setter_(std::move(setter)),
        start_(end),
        end_(end),
        snapping_(snapping) {}

 protected:
  void Startup() override {
    if (getter_) start_ = getter_();
  }
  void Apply(float fraction) override {
    if (!setter_) return;
    V value = tween_detail::LerpUnclamped(start_, end_, fraction);
    if (snapping_) value = tween_detail::Snap(value);
    setter_(value);
  }

 private:
  Getter getter_;
  Setter setter_;
  V start_;
  V end_;
  bool snapping_;
};

}  // namespace quillow

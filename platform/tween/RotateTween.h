#pragma once
// Turns a transform: to given Euler angles (world or local), or by Euler angles relative to
// where it stands when the tween starts (the whole angle, so a turn by 360 is a full turn).
#include <memory>

#include "platform/core/MathUtil.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/TweenCore.h"

namespace quillow {

class GameObject;

class RotateTween final : public TweenCore {
 public:
  enum class Kind { ToWorld, ToLocal, By };

  RotateTween(GameObject& target, Kind kind, const Vector3& eulerDegrees, float duration,
              RotateMode mode = RotateMode::Shortest);

 protected:
  void Startup() override;
  void Apply(float fraction) override;

 private:
  GameObject* object_;
  Kind kind_;
  RotateMode mode_;
  Vector3 euler_;
  Vector3 startEuler_{0, 0, 0};
  Vector3 endEuler_{0, 0, 0};
  Quaternion startRotation_{1, 0, 0, 0};
};

}  // namespace quillow

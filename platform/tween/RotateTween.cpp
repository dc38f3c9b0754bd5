/*
 * Turns an object by interpolating Euler angles or, for a relative turn, by multiplying a growing
 * share of the angle onto the start rotation. Startup captures the start values once; Apply
 * computes each pose from them and the fraction alone, so rounding does not build up from frame to
 * frame.
 */
#include "platform/tween/RotateTween.h"

#include "platform/core/GameObject.h"

namespace quillow {

RotateTween::RotateTween(GameObject& target, Kind kind, const Vector3& eulerDegrees, float duration, RotateMode mode)
    : TweenCore(TweenTarget(target), duration), object_(&target), kind_(kind), mode_(mode), euler_(eulerDegrees) {}

void RotateTween::Startup() {
  Transform& transform = object_->GetTransform();
  startRotation_ = kind_ == Kind::ToLocal ? transform.LocalRotation() : transform.Rotation();
  if (kind_ == Kind::By) return;
  startEuler_ = EulerFromQuaternion(startRotation_);
  if (mode_ == RotateMode::Shortest) {
    // The end is the start plus a signed difference and may leave 0..360: from 350 to 10 it is 350
    // + 20 = 370.
    endEuler_ = startEuler_ + Vector3(DeltaAngle(startEuler_.x, euler_.x), DeltaAngle(startEuler_.y, euler_.y),
                                      DeltaAngle(startEuler_.z, euler_.z));
  } else {
    endEuler_ = euler_;
  }
}

void RotateTween::Apply(float fraction) {
  Transform& transform = object_->GetTransform();
  switch (kind_) {
    case Kind::By:
      // About the object's own axes, from the world rotation it had when the tween started.
      transform.SetRotation(startRotation_ * QuaternionFromEuler(euler_ * fraction));
      break;
    case Kind::ToWorld:
      transform.SetEulerAngles(startEuler_ + (endEuler_ - startEuler_) * fraction);
      break;
    case Kind::ToLocal:
      transform.SetLocalEulerAngles(startEuler_ + (endEuler_ - startEuler_) * fraction);
      break;
  }
}

}  // namespace quillow

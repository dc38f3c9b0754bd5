/*
 * Builds the tweens for transforms and hands each to the manager of the target's world through
 * Start, which returns the handle. Moves and scale are value tweens made of a getter and a setter,
 * while rotations and shakes have types of their own. The lambdas hold a plain Transform pointer;
 * the TweenTarget made from the same object guards it, because the tween core asks whether the
 * target is alive before it reads or writes. Kill finds tweens through the same manager by the
 * target's address.
 */
#include "platform/tween/Tweens.h"

#include "platform/tween/RotateTween.h"
#include "platform/tween/SequenceCore.h"

namespace quillow {

Tween Tweens::Start(World& world, const std::shared_ptr<TweenCore>& tween) {
  return world.Get<TweenManager>().Add(tween);
}

Tween Tweens::DOMove(TransformOwner target, const Vector3& end, float duration, bool snapping) {
  Transform* t = &target.GetTransform();
  // The setter writes x, y and z together, so a change made to the position by others meanwhile is
  // overwritten at the next step.
  return Start(target.Object().GetWorld(), std::make_shared<ValueTween<Vector3>>(
                                               TweenTarget(target.Object()), [t] { return t->Position(); },
                                               [t](Vector3 p) { t->SetPosition(p); }, end, duration, snapping));
}

Tween Tweens::DOLocalMove(TransformOwner target, const Vector3& end, float duration, bool snapping) {
  Transform* t = &target.GetTransform();
  return Start(target.Object().GetWorld(), std::make_shared<ValueTween<Vector3>>(
                                               TweenTarget(target.Object()), [t] { return t->LocalPosition(); },
                                               [t](Vector3 p) { t->SetLocalPosition(p); }, end, duration, snapping));
}

Tween Tweens::DOLocalMoveZ(TransformOwner target, float z, float duration, bool snapping) {
  Transform* t = &target.GetTransform();
  return Start(target.Object().GetWorld(), std::make_shared<ValueTween<float>>(
                                               TweenTarget(target.Object()), [t] { return t->LocalPosition().z; },
                                               [t](float value) {
                                                 // Read afresh at each step so that only z is
                                                 // replaced: with the object at (3, 4, 0), a value of
                                                 // 2 writes (3, 4, 2).
                                                 Vector3 p = t->LocalPosition();
                                                 p.z = value;
                                                 t->SetLocalPosition(p);
                                               },
                                               z, duration, snapping));
}

Tween Tweens::DORotate(TransformOwner target, const Vector3& endEuler, float duration, RotateMode mode) {
  return Start(target.Object().GetWorld(),
               std::make_shared<RotateTween>(target.Object(), RotateTween::Kind::ToWorld, endEuler, duration, mode));
}

Tween Tweens::DOLocalRotate(TransformOwner target, const Vector3& endEuler, float duration, RotateMode mode) {
  return Start(target.Object().GetWorld(),
               std::make_shared<RotateTween>(target.Object(), RotateTween::Kind::ToLocal, endEuler, duration, mode));
}

Tween Tweens::DORotateBy(TransformOwner target, const Vector3& byEuler, float duration) {
  // The angles are an amount to turn by here, not an end to reach, and the mode is left to the
  // constructor's default.
  return Start(target.Object().GetWorld(),
               std::make_shared<RotateTween>(target.Object(), RotateTween::Kind::By, byEuler, duration));
}

Tween Tweens::DOScale(TransformOwner target, float scale, float duration) {
  Transform* t = &target.GetTransform();
  // Vector3(scale) repeats the number on each axis, so an uneven scale of (1, 2, 1) tweened to 2
  // ends at (2, 2, 2).
  return Start(target.Object().GetWorld(), std::make_shared<ValueTween<Vector3>>(
                                               TweenTarget(target.Object()), [t] { return t->LocalScale(); },
                                               [t](Vector3 s) { t->SetLocalScale(s); }, Vector3(scale), duration));
}

Tween Tweens::DOShakePosition(TransformOwner target, float duration, float strength, int vibrato, float randomness,
                              bool snapping, bool fadeOut) {
  // The Vector3 argument selects the other overload; a strength of 0.5 becomes (0.5, 0.5, 0.5).
  return DOShakePosition(target, duration, Vector3(strength), vibrato, randomness, snapping, fadeOut);
}

Tween Tweens::DOShakePosition(TransformOwner target, float duration, const Vector3& strength, int vibrato,
                              float randomness, bool snapping, bool fadeOut) {
  // Filled by position, so the order has to match the fields of ShakeSettings; snapping and
  // fadeOut are both bool, and swapping them would still compile.
  const ShakeSettings settings{strength, vibrato, randomness, snapping, fadeOut};
  return Start(target.Object().GetWorld(), std::make_shared<ShakeTween>(target.Object(), duration, settings));
}

Sequence Tweens::NewSequence(World& world) {
  auto sequence = std::make_shared<SequenceCore>();
  // The plain handle from Add is dropped, since the caller needs a Sequence over the same core to
  // put tweens into.
  world.Get<TweenManager>().Add(sequence);
  return Sequence(sequence);
}

int Tweens::Kill(GameObject& target, bool complete) {
  return target.GetWorld().Get<TweenManager>().KillTarget(&target, complete);
}

// Transform tweens carry the object's address as their id, so the object is passed on and not the
// transform.
int Tweens::Kill(Transform& target, bool complete) { return Kill(target.GetGameObject(), complete); }

int Tweens::Kill(Component& target, bool complete) {
  return target.GetWorld().Get<TweenManager>().KillTarget(&target, complete);
}

}  // namespace quillow

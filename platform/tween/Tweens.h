#pragma once
// Making tweens. Every tween starts on its own at once (from the next tween pass of the frame),
// unless it is put into a sequence in the same frame. Tweens write through the same setters the
// game uses, read their start values when they start, and end quietly when what they write to is
// destroyed.
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/tween/Ease.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/ShakeTween.h"
#include "platform/tween/TransformOwner.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

namespace quillow {

// A component with a colour: sprite renderers, images, texts.
template <class T>
concept ColouredComponent = std::derived_from<T, Component> && requires(T& target, const Color& colour) {
  { target.GetColor() } -> std::convertible_to<Color>;
  target.SetColor(colour);
};

// A component with an anchored position: rect transforms.
template <class T>
concept AnchoredComponent = std::derived_from<T, Component> && requires(T& target, const Vector2& position) {
  { target.AnchoredPosition() } -> std::convertible_to<Vector2>;
  target.SetAnchoredPosition(position);
};

class Tweens {
 public:
  Tweens() = delete;

  // Moves.
  static Tween DOMove(TransformOwner target, const Vector3& end, float duration, bool snapping = false);
  static Tween DOLocalMove(TransformOwner target, const Vector3& end, float duration, bool snapping = false);
  // Only the local z; x and y stay free for others to change meanwhile.
  static Tween DOLocalMoveZ(TransformOwner target, float z, float duration, bool snapping = false);

  // Rotations to Euler angles in degrees, world or local.
  static Tween DORotate(TransformOwner target, const Vector3& endEuler, float duration,
                        RotateMode mode = RotateMode::Shortest);
  static Tween DOLocalRotate(TransformOwner target, const Vector3& endEuler, float duration,
                             RotateMode mode = RotateMode::Shortest);
  // Turns by Euler angles from where the object stands when the tween starts, about its own axes.
  static Tween DORotateBy(TransformOwner target, const Vector3& byEuler, float duration);

  // The same local scale on every axis.
  static Tween DOScale(TransformOwner target, float scale, float duration);

  // Shakes the local position and comes back to rest (see ShakeTween).
  static Tween DOShakePosition(TransformOwner target, float duration, float strength = 1, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);
  static Tween DOShakePosition(TransformOwner target, float duration, const Vector3& strength, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);

  // The whole colour.
  template <ColouredComponent T>
  static Tween DOColor(T& target, const Color& end, float duration) {
    T* t = &target;
    return Start(target.GetWorld(), std::make_shared<ValueTween<Color>>(
                                        TweenTarget(target), [t] { return Color(t->GetColor()); },
                                        [t](Color c) { t->SetColor(c); }, end, duration));
  }

  // Only the alpha; red, green and blue stay free for others to change meanwhile.
  template <ColouredComponent T>
  static Tween DOFade(T& target, float alpha, float duration) {
    T* t = &target;
    return Start(target.GetWorld(), std::make_shared<ValueTween<float>>(
                                        TweenTarget(target), [t] { return Color(t->GetColor()).a; },
                                        [t](float a) {
                                          Color c = t->GetColor();
                                          c.a = a;
                                          t->SetColor(c);
                                        },
                                        alpha, duration));
  }

  // Only the anchored y.
  template <AnchoredComponent T>
  static Tween DOAnchorPosY(T& target, float y, float duration, bool snapping = false) {
    T* t = &target;
    return Start(target.GetWorld(), std::make_shared<ValueTween<float>>(
                                        TweenTarget(target), [t] { return Vector2(t->AnchoredPosition()).y; },
                                        [t](float value) {
                                          Vector2 p = t->AnchoredPosition();
                                          p.y = value;
                                          t->SetAnchoredPosition(p);
                                        },
                                        y, duration, snapping));
  }

  // Any value (float, Vector2, Vector3, Color) through a getter and a setter, for as long as the
  // target component lives. An empty target gives an empty handle.
  template <class V>
  static Tween To(const Ref<Component>& target, std::type_identity_t<std::function<V()>> getter,
                  std::type_identity_t<std::function<void(V)>> setter, V end, float duration) {
    Component* owner = target.Get();
    if (!owner) return {};
    return Start(owner->GetWorld(), std::make_shared<ValueTween<V>>(TweenTarget(*owner), std::move(getter),
                                                                    std::move(setter), end, duration));
  }

  // The same, bound to nothing: it runs until it is complete or killed.
  template <class V>
  static Tween To(World& world, std::type_identity_t<std::function<V()>> getter,
                  std::type_identity_t<std::function<void(V)>> setter, V end, float duration) {
    return Start(world,
                 std::make_shared<ValueTween<V>>(TweenTarget(), std::move(getter), std::move(setter), end, duration));
  }

  static Sequence NewSequence(World& world);

  // Kills the tweens that run on their own and write to the target: the transform tweens of an
  // object (given as the object or its transform), or the colour and other tweens of one
  // component. Returns how many were killed.
  static int Kill(GameObject& target, bool complete = false);
  static int Kill(Transform& target, bool complete = false);
  static int Kill(Component& target, bool complete = false);

 private:
  static Tween Start(World& world, const std::shared_ptr<TweenCore>& tween);
};

}  // namespace quillow

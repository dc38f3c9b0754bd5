#pragma once
// The easing curves the game's tweens use. A curve maps the share of a tween's time that has gone
// by (0..1) to the share of the way covered; back curves dip below 0 and overshoot 1 on purpose.
namespace quillow {

enum class Ease { Linear, OutQuad, InOutQuad, InOutBack };

// What a tween uses unless told otherwise: quick at first, settling gently.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;
// How far the back curves pull back and overshoot.
inline constexpr float BACK_OVERSHOOT = 1.70158f;

// The curve's value at t; 0 at or before the start and exactly 1 at or after the end.
float EvaluateEase(Ease ease, float t);

}  // namespace quillow

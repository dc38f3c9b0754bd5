#pragma once
// Shakes a transform's local position: it jumps back and forth between random offsets around
// where it stands and comes back to rest there at the end. The shake adds its offset to the
// position instead of owning it, so a shake joined with a move rides on the move and leaves it
// where the move puts it.
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/tween/TweenCore.h"

namespace quillow {

class GameObject;

struct ShakeSettings {
  // The largest offset along each axis.
  Vector3 strength{1, 1, 1};
  // Direction changes per second.
  int vibrato = 10;
  // How far, in degrees (0..180), each new direction may stray from straight back.
  float randomness = 90;
  // Positions on whole units.
  bool snapping = false;
  // The offsets die down to nothing over the shake instead of keeping their strength.
  bool fadeOut = true;
};

class ShakeTween final : public TweenCore {
 public:
  ShakeTween(GameObject& target, float duration, const ShakeSettings& settings);

 protected:
  void Startup() override;
  void Apply(float fraction) override;

 private:
  GameObject* object_;
  ShakeSettings settings_;
  // Offsets the shake passes through in equal steps; the first and last are zero.
  std::vector<Vector3> points_;
  // Where the object stands without the shake, and what the shake wrote last.
  Vector3 rest_{0, 0, 0};
  Vector3 lastWritten_{0, 0, 0};
};

}  // namespace quillow

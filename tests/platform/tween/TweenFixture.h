#pragma once
// Shared parts of the tween tests: a world stepped in frames of 1/16 s (so sample times fall on
// frame ends exactly), objects made outside a frame, and small components with the setters that
// sprite renderers, images, texts and rect transforms have.
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {

inline constexpr float FRAME = 1.0f / 16.0f;

// Counts its writes so a test can tell a tween stopped writing.
class Swatch : public Component {
 public:
  Color GetColor() const { return colour; }
  void SetColor(const Color& c) {
    colour = c;
    ++writes;
  }
  Vector2 AnchoredPosition() const { return anchored; }
  void SetAnchoredPosition(const Vector2& p) {
    anchored = p;
    ++writes;
  }

  Color colour{1, 1, 1, 1};
  Vector2 anchored{0, 0};
  int writes = 0;
};

// Plain numbers for the generic tweens.
class Gauge : public Component {
 public:
  float a = 0, b = 0, c = 0;
};

class TweenTest : public WorldFixture {
 protected:
  TweenTest() { host().SetFrameSeconds(FRAME); }

  GameObject& MakeObject(const std::string& name, const Vector3& position = {0, 0, 0}) {
    GameObject& object = world().CreateObject(name);
    object.GetTransform().SetPosition(position);
    return object;
  }

  Tween FloatTo(Gauge& gauge, float Gauge::*field, float end, float duration) {
    Gauge* g = &gauge;
    return Tweens::To<float>(
               gauge, [g, field] { return g->*field; }, [g, field](float v) { g->*field = v; }, end, duration)
        .SetEase(Ease::Linear);
  }

  // Steps whole frames until this much game time has gone by since the world began.
  void StepUntilTime(double seconds) {
    while (world().Clock().UnscaledTime() + 1e-9 < seconds) host().StepFrame();
  }

  double Now() { return world().Clock().UnscaledTime(); }
};

// Angles compared on the circle: 359.9 is close to 0.
inline float AngleGap(float a, float b) { return std::fabs(DeltaAngle(a, b)); }

}  // namespace quillow::testing

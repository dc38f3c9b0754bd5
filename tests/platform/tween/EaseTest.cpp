#include <gtest/gtest.h>

#include "platform/tween/Ease.h"
#include "tests/platform/tween/TweenFixture.h"

namespace quillow::testing {
namespace {

struct EasePoint {
  Ease ease;
  float t;
  float expected;
};
// "OutQuad at 0.25": the same name on every run.
void PrintTo(const EasePoint& p, std::ostream* os) {
  constexpr const char* NAMES[] = {"Linear", "OutQuad", "InOutQuad", "InOutBack"};
  *os << NAMES[static_cast<int>(p.ease)] << " at " << p.t;
}

class EaseCurve : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseCurve, HasItsValueAtKnownPoints) {
  const EasePoint& p = GetParam();
  EXPECT_NEAR(EvaluateEase(p.ease, p.t), p.expected, 1e-5f);
}

// Values worked out by hand from the curves' definitions; the back curve with overshoot 1.70158
// dips to about -0.0997 a quarter of the way and overshoots to about 1.0997 three quarters in.
INSTANTIATE_TEST_SUITE_P(
    Points, EaseCurve,
    ::testing::Values(EasePoint{Ease::Linear, 0.0f, 0.0f}, EasePoint{Ease::Linear, 0.3f, 0.3f},
                      EasePoint{Ease::Linear, 1.0f, 1.0f}, EasePoint{Ease::OutQuad, 0.25f, 0.4375f},
                      EasePoint{Ease::OutQuad, 0.5f, 0.75f}, EasePoint{Ease::OutQuad, 1.0f, 1.0f},
                      EasePoint{Ease::InOutQuad, 0.25f, 0.125f}, EasePoint{Ease::InOutQuad, 0.5f, 0.5f},
                      EasePoint{Ease::InOutQuad, 0.75f, 0.875f}, EasePoint{Ease::InOutBack, 0.0f, 0.0f},
                      EasePoint{Ease::InOutBack, 0.25f, -0.0996818f}, EasePoint{Ease::InOutBack, 0.5f, 0.5f},
                      EasePoint{Ease::InOutBack, 0.75f, 1.0996818f}, EasePoint{Ease::InOutBack, 1.0f, 1.0f},
                      // Outside the tween's time the curves hold their ends.
                      EasePoint{Ease::InOutBack, -0.5f, 0.0f}, EasePoint{Ease::OutQuad, 1.5f, 1.0f}));

TEST_F(TweenTest, TweenWithoutAnEaseUsesOutQuad) {
  GameObject& object = MakeObject("mover");
  Tweens::DOMove(object, {8, 0, 0}, 1.0f);
  StepUntilTime(0.5);
  EXPECT_NEAR(object.GetTransform().Position().x, 6.0f, 1e-4f);  // 0.75 of the way
  StepUntilTime(1.0);
  EXPECT_EQ(object.GetTransform().Position().x, 8.0f);
}

}  // namespace
}  // namespace quillow::testing

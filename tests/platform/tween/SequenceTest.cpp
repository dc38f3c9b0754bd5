#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/tween/TweenFixture.h"

namespace quillow::testing {
namespace {

struct TimelineSample {
  double time;
  float a, b, c;
};

// a: 0 -> 1 over [0.5, 1.5], then -> 3 over [1.5, 2.5] (a second tween on the same value)
// b: 0 -> 2 over [0.5, 1.0] (joined with the first tween on a)
// c: 0 -> 1 over [0.75, 1.25] (inserted at 0.25, before the leading pause moved everything)
// Everything is linear, so each value is a straight line over its span.
TEST_F(TweenTest, SequenceTimelinePlacesAppendedJoinedAndInsertedTweensAfterTheLeadingPause) {
  GameObject& object = MakeObject("gauge");
  Gauge& gauge = object.AddComponent<Gauge>();
  std::vector<std::pair<std::string, double>> calls;

  Sequence seq = Tweens::NewSequence(world());
  seq.Append(FloatTo(gauge, &Gauge::a, 1, 1.0f))
      .Join(FloatTo(gauge, &Gauge::b, 2, 0.5f))
      .Append(FloatTo(gauge, &Gauge::a, 3, 1.0f))
      .Insert(0.25f, FloatTo(gauge, &Gauge::c, 1, 0.5f))
      .AppendCallback([&] { calls.emplace_back("last step", Now()); })
      .PrependInterval(0.5f)
      .OnComplete([&] { calls.emplace_back("complete", Now()); });
  EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

  const std::vector<TimelineSample> samples = {
      {0.25, 0, 0, 0}, {0.5, 0, 0, 0}, {0.75, 0.25f, 1, 0}, {1.0, 0.5f, 2, 0.5f},
      {1.5, 1, 2, 1},  {2.0, 2, 2, 1}, {2.5, 3, 2, 1},
  };
  for (const TimelineSample& s : samples) {
    StepUntilTime(s.time);
    SCOPED_TRACE("t = " + std::to_string(s.time));
    EXPECT_NEAR(gauge.a, s.a, 1e-4f);
    EXPECT_NEAR(gauge.b, s.b, 1e-4f);
    EXPECT_NEAR(gauge.c, s.c, 1e-4f);
    EXPECT_EQ(seq.IsActive(), s.time < 2.5);
  }
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].first, "last step");
  EXPECT_EQ(calls[1].first, "complete");
  EXPECT_DOUBLE_EQ(calls[0].second, 2.5);
  EXPECT_DOUBLE_EQ(calls[1].second, 2.5);
}

TEST_F(TweenTest, OneLongFrameRunsTheWholeTimelineInTimeOrder) {
  // A fade out and back in on the same alpha, with a hitch that swallows the whole sequence: the
  // fade-in still starts from where the fade-out left the alpha, so it ends at 1.
  GameObject& object = MakeObject("body");
  Swatch& body = object.AddComponent<Swatch>();
  std::vector<std::string> order;
  Sequence seq = Tweens::NewSequence(world());
  seq.Insert(1.0f, Tweens::DOFade(body, 1, 0.3f).OnComplete([&] { order.push_back("in"); }))
      .Insert(0.0f, Tweens::DOFade(body, 0, 0.3f).OnComplete([&] { order.push_back("out"); }))
      .InsertCallback(0.5f, [&] {
        order.push_back("middle");
        EXPECT_EQ(body.colour.a, 0.0f);
      });
  host().SetFrameSeconds(5.0f);
  StepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"out", "middle", "in"}));
  EXPECT_EQ(body.colour.a, 1.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, InstantStepThenLinearScrollRestartsFromZero) {
  // The credits panel: set y to 0 at once, then scroll linearly to 2900 over 10 s.
  GameObject& object = MakeObject("panel");
  Swatch& panel = object.AddComponent<Swatch>();
  panel.anchored = {40, -700};
  auto scroll = [&] {
    Tweens::NewSequence(world())
        .Append(Tweens::DOAnchorPosY(panel, 0, 0))
        .Append(Tweens::DOAnchorPosY(panel, 2900, 10).SetEase(Ease::Linear));
  };
  scroll();
  StepFrames(1);
  EXPECT_NEAR(panel.anchored.y, 2900 * FRAME / 10, 1e-3f);
  StepUntilTime(5.0);
  EXPECT_NEAR(panel.anchored.y, 1450, 1e-2f);
  StepUntilTime(10.0);
  EXPECT_FLOAT_EQ(panel.anchored.y, 2900);
  EXPECT_FLOAT_EQ(panel.anchored.x, 40);

  scroll();
  StepFrames(1);
  EXPECT_NEAR(panel.anchored.y, 2900 * FRAME / 10, 1e-3f);
}

TEST_F(TweenTest, SequenceInsideASequenceRunsOnTheOuterTimeline) {
  GameObject& object = MakeObject("gauge");
  Gauge& gauge = object.AddComponent<Gauge>();
  std::vector<std::string> order;
  Sequence inner = Tweens::NewSequence(world());
  inner.Append(FloatTo(gauge, &Gauge::a, 1, 0.5f)).Append(FloatTo(gauge, &Gauge::a, 2, 0.5f)).OnComplete([&] {
    order.push_back("inner");
  });
  Sequence outer = Tweens::NewSequence(world());
  outer.AppendInterval(0.25f).Append(inner).Append(FloatTo(gauge, &Gauge::b, 1, 0.5f)).OnComplete([&] {
    order.push_back("outer");
  });
  EXPECT_FLOAT_EQ(outer.Duration(), 1.75f);

  StepUntilTime(0.75);
  EXPECT_NEAR(gauge.a, 1.0f, 1e-4f);
  StepUntilTime(1.25);
  EXPECT_NEAR(gauge.a, 2.0f, 1e-4f);
  EXPECT_EQ(order, std::vector<std::string>{"inner"});
  StepUntilTime(1.75);
  EXPECT_NEAR(gauge.b, 1.0f, 1e-4f);
  EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(TweenTest, StartedSequenceRefusesChangesAndTheRefusedTweenRunsOnItsOwn) {
  GameObject& object = MakeObject("gauge");
  Gauge& gauge = object.AddComponent<Gauge>();
  Sequence seq = Tweens::NewSequence(world());
  seq.Append(FloatTo(gauge, &Gauge::a, 1, 1.0f));
  StepFrames(1);

  seq.Append(FloatTo(gauge, &Gauge::b, 1, 0.5f));
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
  EXPECT_TRUE(LogContains("A sequence that has started cannot be changed"));
  StepUntilTime(0.5 + FRAME);
  EXPECT_NEAR(gauge.b, 1.0f, 1e-4f);
}

TEST_F(TweenTest, TweenThatHasStartedCannotJoinASequence) {
  GameObject& object = MakeObject("gauge");
  Gauge& gauge = object.AddComponent<Gauge>();
  Tween running = FloatTo(gauge, &Gauge::a, 1, 1.0f);
  StepFrames(1);
  Sequence seq = Tweens::NewSequence(world());
  seq.Append(running);
  EXPECT_FLOAT_EQ(seq.Duration(), 0.0f);
  StepUntilTime(1.0);
  EXPECT_NEAR(gauge.a, 1.0f, 1e-4f);  // it kept its own clock
}

}  // namespace
}  // namespace quillow::testing

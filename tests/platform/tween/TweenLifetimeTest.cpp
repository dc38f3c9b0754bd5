/*
 * Checks how tweens start, stop and end: killed, paused, delayed, cut off by a destroyed target or
 * a replaced world, or made inside another tween's callback. A test keeps a handle, steps the
 * world to a chosen time, interferes, and then runs on past the natural end to catch late writes
 * or callbacks. Counters captured by reference record the callbacks. Times are read from the
 * unscaled clock, so stepping works even while game time stands still.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/tween/TweenFixture.h"

namespace quillow::testing {
namespace {

struct KillCase {
  const char* name;
  bool sequence;
  bool complete;
};
// Named by what it is, so the test's name is the same on every run.
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class KillTest : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

// Halfway through a one-second move to x = 4 (as a tween, or as a sequence holding the move and
// a callback at its end), the tween is killed.
TEST_P(KillTest, KillStopsWhereItIsOrJumpsToTheEnd) {
  const KillCase& c = GetParam();
  GameObject& object = MakeObject("mover");
  int completions = 0;
  int endCallbacks = 0;
  Tween handle;
  if (c.sequence) {
    Sequence seq = Tweens::NewSequence(world());
    seq.Append(Tweens::DOMove(object, {4, 0, 0}, 1.0f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++endCallbacks; })
        .OnComplete([&] { ++completions; });
    // The sequence is kept through a plain tween handle, so the kill and the checks below are the
    // same code for both kinds.
    handle = seq;
  } else {
    handle = Tweens::DOMove(object, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  }
  // A linear move to 4 stands at 2 here, which makes the two outcomes of the kill easy to tell
  // apart: 2 for stopping, 4 for jumping to the end.
  StepUntilTime(0.5);
  ASSERT_NEAR(object.GetTransform().Position().x, 2.0f, 1e-4f);

  handle.Kill(c.complete);
  EXPECT_FALSE(handle.IsActive());
  EXPECT_EQ(completions, c.complete ? 1 : 0);
  EXPECT_EQ(object.GetTransform().Position().x, c.complete ? 4.0f : 2.0f);
  if (c.sequence) {
    // Completing a sequence also has to run the callback that its playback had not reached yet; a
    // plain kill must leave it out.
    EXPECT_EQ(endCallbacks, c.complete ? 1 : 0);
  }

  // Left alone, the move would have ended at 1 s. Running to 2 s shows that the dead tween neither
  // writes nor completes later.
  StepUntilTime(2.0);
  EXPECT_EQ(completions, c.complete ? 1 : 0);
  EXPECT_EQ(object.GetTransform().Position().x, c.complete ? 4.0f : 2.0f);
  handle.Kill(true);  // a second kill does nothing
  EXPECT_EQ(completions, c.complete ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Kills, KillTest,
                         ::testing::Values(KillCase{"TweenKilled", false, false},
                                           KillCase{"TweenCompleted", false, true},
                                           KillCase{"SequenceKilled", true, false},
                                           KillCase{"SequenceCompleted", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, TurnKilledMidwayEasesBackToWhereItBeganWithoutItsEndStep) {
  // A wheel turns by 60 degrees; halfway it is stopped and turned back the shortest way with an
  // in-out back ease, which swings a little past the start before settling on it.
  GameObject& wheel = MakeObject("wheel");
  wheel.GetTransform().SetEulerAngles({0, 0, 20});
  int forwardEnds = 0;
  int backEnds = 0;
  // Read before the turn begins, since the way back must aim at the resting 20 degrees and not at
  // the 50 where the turn is stopped.
  const Vector3 before = wheel.GetTransform().EulerAngles();
  Tween turning =
      Tweens::DORotateBy(wheel, {0, 0, 60}, 0.5f).SetEase(Ease::InOutQuad).OnComplete([&] { ++forwardEnds; });
  StepUntilTime(0.25);
  ASSERT_NEAR(wheel.GetTransform().EulerAngles().z, 50.0f, 1e-2f);

  // Must come before the new rotation: two live tweens would both write the wheel's angle, and the
  // first would still run its end callback.
  turning.Kill(false);
  Tweens::DORotate(wheel, before, 0.5f).SetEase(Ease::InOutBack).OnComplete([&] { ++backEnds; });
  float lowest = 360;
  while (backEnds == 0 && Now() < 2.0) {
    StepFrames(1);
    // The way back is 30 degrees, and the back ease overshoots by roughly a tenth of the way,
    // about 3 degrees. The check below asks for more than 1, which leaves room for the lowest
    // point falling between two frames.
    lowest = std::min(lowest, wheel.GetTransform().EulerAngles().z);
  }
  EXPECT_LT(lowest, 20.0f - 1.0f);  // the swing past the start
  EXPECT_NEAR(wheel.GetTransform().EulerAngles().z, 20.0f, 1e-3f);
  // Far beyond the 0.5 s at which the first turn would have ended, so a late call of its callback
  // would be counted.
  StepUntilTime(3.0);
  EXPECT_EQ(forwardEnds, 0);
  EXPECT_EQ(backEnds, 1);
}

struct DestroyCase {
  const char* name;
  enum Kind { MoveOnObject, ColourOnComponent, SequenceOnObject } kind;
};
// Named by what it is, so the test's name is the same on every run.
void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }

class DestroyedTargetTest : public TweenTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyedTargetTest, EndsItsTweenQuietly) {
  GameObject& object = MakeObject("target");
  Swatch& swatch = object.AddComponent<Swatch>();
  GameObject& bystander = MakeObject("bystander");
  int callbacks = 0;
  Tween handle;
  switch (GetParam().kind) {
    case DestroyCase::MoveOnObject:
      handle = Tweens::DOMove(object, {5, 0, 0}, 1.0f).OnComplete([&] { ++callbacks; });
      break;
    case DestroyCase::ColourOnComponent:
      handle = Tweens::DOColor(swatch, Color::Red(), 1.0f).OnComplete([&] { ++callbacks; });
      break;
    case DestroyCase::SequenceOnObject:
      // Both the inner callback and the sequence's own completion add to the same counter, so a
      // count of 0 rules out both.
      handle = Tweens::NewSequence(world())
                   .Append(Tweens::DOMove(object, {5, 0, 0}, 1.0f))
                   .AppendCallback([&] { ++callbacks; })
                   .OnComplete([&] { ++callbacks; });
      break;
  }
  Tweens::DOMove(bystander, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
  StepUntilTime(0.25);
  // Without this a tween that had died early for some other reason would pass the checks below.
  ASSERT_TRUE(handle.IsActive());

  // For the colour tween just the component goes and its object lives on, so the tween has to
  // watch the component it was made for. The other kinds lose the whole object.
  if (GetParam().kind == DestroyCase::ColourOnComponent) world().Destroy(static_cast<Component&>(swatch));
  else world().Destroy(object);
  StepUntilTime(2.0);
  EXPECT_FALSE(handle.IsActive());
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(LogContains("failed"));
  EXPECT_EQ(bystander.GetTransform().Position().x, 1.0f);  // the others go on
  handle.Kill(true);                                       // killing it afterwards is harmless
  EXPECT_EQ(callbacks, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, DestroyedTargetTest,
                         ::testing::Values(DestroyCase{"MoveOnObject", DestroyCase::MoveOnObject},
                                           DestroyCase{"ColourOnComponent", DestroyCase::ColourOnComponent},
                                           DestroyCase{"SequenceOnObject", DestroyCase::SequenceOnObject}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, TweenMadeInACompletionCallbackRunsItsFullCourse) {
  GameObject& object = MakeObject("hopper");
  std::vector<double> ends;
  Tweens::DOMove(object, {1, 0, 0}, 0.5f).OnComplete([&] {
    ends.push_back(Now());
    // The inner callbacks run after the outer ones have returned. That works because they refer to
    // the test's own locals, which live through all the stepping below.
    Tweens::DOMove(object, {1, 2, 0}, 0.5f).OnComplete([&] {
      ends.push_back(Now());
      Tweens::DOMove(object, {0, 0, 0}, 0.25f).OnComplete([&] { ends.push_back(Now()); });
    });
  });
  // Runs well past the last end at 1.25 s, so an additional callback would show up as a fourth
  // entry.
  StepUntilTime(3.0);
  // Each new tween first moves in the frame after the one that made it, and loses no time by it.
  EXPECT_EQ(ends, (std::vector<double>{0.5, 1.0, 1.25}));
  EXPECT_TRUE(VectorsEqual(object.GetTransform().Position(), Vector3(0, 0, 0)));
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenTheDelayIsOver) {
  GameObject& object = MakeObject("mover");
  Tween move = Tweens::DOMove(object, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  StepUntilTime(0.25);
  // Waiting out the delay already counts as playing.
  EXPECT_TRUE(move.IsPlaying());
  EXPECT_EQ(object.GetTransform().Position().x, 0.0f);
  object.GetTransform().SetPosition({2, 0, 0});  // moved by the game while the tween waits
  // Half of the move is done here: 0.5 s of delay and 0.5 s of its 1 s. From the new start at 2
  // that gives 3; a start read when the tween was made would give 2.
  StepUntilTime(1.0);
  EXPECT_NEAR(object.GetTransform().Position().x, 3.0f, 1e-4f);
  StepUntilTime(1.5);
  EXPECT_EQ(object.GetTransform().Position().x, 4.0f);
  EXPECT_FALSE(move.IsActive());
}

struct TimeScaleCase {
  const char* name;
  bool sequence;
  bool ignoreTimeScale;
};
// Named by what it is, so the test's name is the same on every run.
void PrintTo(const TimeScaleCase& c, std::ostream* os) { *os << c.name; }

class TimeScaleTest : public TweenTest, public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(TimeScaleTest, OnlyUnscaledTweensRunWhileTimeStands) {
  const TimeScaleCase& c = GetParam();
  GameObject& object = MakeObject("mover");
  int completions = 0;
  if (c.sequence) {
    Tweens::NewSequence(world())
        .Append(Tweens::DOMove(object, {3, 0, 0}, 1.0f))
        .SetIgnoreTimeScale(c.ignoreTimeScale)
        .OnComplete([&] { ++completions; });
  } else {
    Tweens::DOMove(object, {3, 0, 0}, 1.0f).SetIgnoreTimeScale(c.ignoreTimeScale).OnComplete([&] { ++completions; });
  }
  // Set before the first step, so a scaled tween gets no time at all. StepUntilTime goes by the
  // unscaled clock and would loop forever on the scaled one.
  world().Clock().SetTimeScale(0);
  StepUntilTime(2.0);
  EXPECT_EQ(object.GetTransform().Position().x, c.ignoreTimeScale ? 3.0f : 0.0f);
  EXPECT_EQ(completions, c.ignoreTimeScale ? 1 : 0);

  world().Clock().SetTimeScale(1);
  // One more second is exactly what the scaled tween needs to run from start to end. The unscaled
  // one ended long ago and must not complete a second time.
  StepUntilTime(3.0);
  EXPECT_EQ(object.GetTransform().Position().x, 3.0f);
  EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Clocks, TimeScaleTest,
                         ::testing::Values(TimeScaleCase{"ScaledTween", false, false},
                                           TimeScaleCase{"UnscaledTween", false, true},
                                           TimeScaleCase{"ScaledSequence", true, false},
                                           TimeScaleCase{"UnscaledSequence", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, KillingATargetsTweensLeavesOtherTargetsAlone) {
  GameObject& a = MakeObject("a");
  Swatch& swatch = a.AddComponent<Swatch>();
  GameObject& b = MakeObject("b");
  Tween move = Tweens::DOMove(a, {1, 0, 0}, 1.0f);
  // Made on the transform while the move was made on the object, yet killing by transform must
  // find both.
  Tween turn = Tweens::DORotate(a.GetTransform(), {0, 0, 90}, 1.0f);
  Tween fade = Tweens::DOFade(swatch, 0, 1.0f);
  Tween other = Tweens::DOMove(b, {1, 0, 0}, 1.0f);
  StepFrames(2);

  // The result is the number of tweens ended. The fade belongs to the swatch, a target of its own
  // even though it sits on the same object.
  EXPECT_EQ(Tweens::Kill(a.GetTransform()), 2);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(turn.IsActive());
  EXPECT_TRUE(fade.IsActive());
  EXPECT_TRUE(other.IsActive());
  EXPECT_EQ(Tweens::Kill(swatch, true), 1);
  // The second argument asks for completion, so the alpha jumps to its end value although only two
  // frames have run.
  EXPECT_EQ(swatch.colour.a, 0.0f);
}

TEST_F(TweenTest, PausedTweenStaysActiveButStandsStill) {
  GameObject& object = MakeObject("mover");
  Tween move = Tweens::DOMove(object, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
  StepUntilTime(0.25);
  move.Pause();
  StepUntilTime(1.5);
  EXPECT_TRUE(move.IsActive());
  EXPECT_FALSE(move.IsPlaying());
  EXPECT_NEAR(object.GetTransform().Position().x, 1.0f, 1e-4f);
  move.Play();
  // The pause came with 0.25 s played, so 0.75 s are left: 1.5 + 0.75 = 2.25. Time spent paused
  // must not count.
  StepUntilTime(2.25);
  EXPECT_EQ(object.GetTransform().Position().x, 4.0f);
}

TEST_F(TweenTest, HandlesReadInactiveWhenEmptyFinishedOrTheirWorldIsGone) {
  Tween empty;
  EXPECT_FALSE(empty.IsActive());
  // Setters on an empty handle have to return something that can be chained further.
  empty.SetEase(Ease::Linear).OnComplete([] {}).Kill(true);  // harmless

  GameObject& object = MakeObject("mover");
  Tween quick = Tweens::DOMove(object, {1, 0, 0}, 0.1f);
  Tween slow = Tweens::DOMove(object, {1, 0, 0}, 10.0f);
  StepUntilTime(0.5);
  EXPECT_FALSE(quick.IsActive());
  EXPECT_TRUE(slow.IsActive());

  // Replaces the world while the slow tween is still running, so the handle outlives what it
  // points into. Reading it and killing through it must both cope with that.
  NewWorld();
  EXPECT_FALSE(slow.IsActive());
  slow.Kill(true);
}

TEST_F(TweenTest, FailingCallbackIsLoggedAndTheOtherTweensGoOn) {
  GameObject& a = MakeObject("a");
  GameObject& b = MakeObject("b");
  // This throws at 0.25 s, when the other move is halfway. That move can reach its end only if the
  // exception stays inside the tween update.
  Tweens::DOMove(a, {1, 0, 0}, 0.25f).OnComplete([] { throw std::runtime_error("wheel jammed"); });
  Tweens::DOMove(b, {1, 0, 0}, 0.5f);
  StepUntilTime(1.0);
  EXPECT_TRUE(LogContains("wheel jammed"));
  EXPECT_EQ(b.GetTransform().Position().x, 1.0f);
}

}  // namespace
}  // namespace quillow::testing

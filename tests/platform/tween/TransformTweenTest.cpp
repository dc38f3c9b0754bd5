/*
 * Checks that tweens on an object's transform take the right path as well as reach the right end.
 * A test starts tweens on objects made by the fixture, steps the world in frames of 1/16 s and
 * reads the transform back. That frame length is exact in binary, so half times and end times fall
 * on a frame end. Rotations are compared on the circle; snapped moves and finished shakes are
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/platform/tween/TweenFixture.h"

namespace quillow::testing {
namespace {

struct RotationCase {
  const char* name;
  float from;
  float to;
  RotateMode mode;
  float halfway;  // where the turn stands at half time (linear)
};
// Named by what it is, so the test's name is the same on every run.
void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

class RotationTest : public TweenTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(RotationTest, TurnsToEulerAnglesTheWayItsModeSays) {
  const RotationCase& c = GetParam();
  GameObject& wheel = MakeObject("wheel");
  wheel.GetTransform().SetEulerAngles({0, 0, c.from});
  Tweens::DORotate(wheel, {0, 0, c.to}, 1.0f, c.mode).SetEase(Ease::Linear);
  while (Now() < 1.0) {
    StepFrames(1);
    const float z = wheel.GetTransform().EulerAngles().z;
    // On the short arc the two gaps add up to the whole: from 350 to 10 that is 20, and z = 355
    // gives 5 + 15. Off the arc the sum grows: z = 180 gives 170 + 170.
    if (c.mode == RotateMode::Shortest) {
      // Never off the short arc between the two angles.
      EXPECT_LE(AngleGap(z, c.from) + AngleGap(z, c.to), AngleGap(c.from, c.to) + 0.01f) << "z = " << z;
    }
    // True at the end of the eighth frame. With a frame length that does not divide half a second
    // this check would be skipped without a failure.
    if (std::fabs(Now() - 0.5) < 1e-9) {
      EXPECT_LT(AngleGap(wheel.GetTransform().EulerAngles().z, c.halfway), 0.01f);
    }
  }
  EXPECT_LT(AngleGap(wheel.GetTransform().EulerAngles().z, c.to), 0.01f);
}

// Both modes get the same angle pairs, so the halfway value tells them apart: from 350 to 10 the
// short way stands at 0 after 10 degrees, the full way at 350 - 170 = 180.
INSTANTIATE_TEST_SUITE_P(Modes, RotationTest,
                         ::testing::Values(RotationCase{"ShortestUpThroughZero", 350, 10, RotateMode::Shortest, 0},
                                           RotationCase{"ShortestDownThroughZero", 10, 350, RotateMode::Shortest, 0},
                                           RotationCase{"FullDownThroughHalfTurn", 350, 10, RotateMode::Full, 180},
                                           RotationCase{"FullUpThroughHalfTurn", 10, 350, RotateMode::Full, 180}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, RelativeTurnGoesTheWholeAngleFromWhereTheObjectStands) {
  GameObject& wheel = MakeObject("wheel");
  wheel.GetTransform().SetEulerAngles({0, 0, 30});
  // A full circle ends where it began, so the end check alone would pass for a wheel that stood
  // still. The sample at half time, 30 + 180 = 210, proves the turn.
  Tweens::DORotateBy(wheel, {0, 0, 360}, 1.0f).SetEase(Ease::Linear);
  StepUntilTime(0.5);
  EXPECT_LT(AngleGap(wheel.GetTransform().EulerAngles().z, 210), 0.01f);
  StepUntilTime(1.0);
  EXPECT_LT(AngleGap(wheel.GetTransform().EulerAngles().z, 30), 0.01f);
}

TEST_F(TweenTest, LocalRotationUnderATurnedParent) {
  GameObject& parent = MakeObject("board");
  parent.GetTransform().SetEulerAngles({0, 0, 90});
  GameObject& child = world().CreateObject("wheel", &parent.GetTransform());
  Tweens::DOLocalRotate(child, {0, 0, 30}, 0.5f);
  Tweens::DORotate(parent, {0, 0, 100}, 0.5f);
  StepUntilTime(0.5);
  EXPECT_LT(AngleGap(child.GetTransform().LocalEulerAngles().z, 30), 0.01f);
  // The parent's final 100 plus the child's own 30, although both were turning at the same time.
  EXPECT_LT(AngleGap(child.GetTransform().EulerAngles().z, 130), 0.01f);
}

TEST_F(TweenTest, MovesScaleAndLocalDepthWriteOnlyTheirOwnPart) {
  GameObject& parent = MakeObject("parent", {10, 0, 0});
  GameObject& piece = world().CreateObject("piece", &parent.GetTransform());
  piece.GetTransform().SetLocalPosition({1, 2, -1.58f});
  Tweens::DOLocalMoveZ(piece, -1.7f, 0.5f);
  Tweens::DOScale(piece, 0.75f, 0.5f);
  StepUntilTime(0.25);
  // A tween that wrote the whole position would pull x and y back to 1 and 2 in the next frame.
  // The z is read back so that this call leaves the tween's own part alone.
  piece.GetTransform().SetLocalPosition({5, 6, piece.GetTransform().LocalPosition().z});  // moved by the game
  StepUntilTime(0.5);
  EXPECT_TRUE(VectorsEqual(piece.GetTransform().LocalPosition(), Vector3(5, 6, -1.7f)));
  EXPECT_TRUE(VectorsEqual(piece.GetTransform().LocalScale(), Vector3(0.75f)));

  Tweens::DOMove(piece, {0, 0, 0}, 0.5f);  // a world position, under a parent at x = 10
  StepUntilTime(1.0);
  EXPECT_TRUE(VectorsEqual(piece.GetTransform().Position(), Vector3(0, 0, 0)));
  EXPECT_TRUE(VectorsEqual(piece.GetTransform().LocalPosition(), Vector3(-10, 0, 0)));
}

TEST_F(TweenTest, SnappedMoveKeepsToWholeUnits) {
  GameObject& object = MakeObject("mover");
  Tweens::DOMove(object, {10, -4, 0}, 1.0f, true).SetEase(Ease::Linear);
  while (Now() < 1.0) {
    StepFrames(1);
    const Vector3 p = object.GetTransform().Position();
    // Exact on purpose: after the first frame the unsnapped x would be 10 / 16 = 0.625, which has
    // to show as 1.
    EXPECT_EQ(p, glm::round(p));
  }
  EXPECT_EQ(object.GetTransform().Position(), Vector3(10, -4, 0));
}

struct ShakeCase {
  const char* name;
  float strength;
  bool snapping;
  bool fadeOut;
};
// Named by what it is, so the test's name is the same on every run.
void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.name; }

class ShakeTest : public TweenTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(ShakeTest, ShakesWithinItsStrengthAndComesBackToItsStart) {
  const ShakeCase& c = GetParam();
  const Vector3 start(1, 2, 3);
  GameObject& piece = MakeObject("piece", start);
  int completions = 0;
  // Eight direction changes in one second: the turning points fall on frame ends.
  Tweens::DOShakePosition(piece, 1.0f, c.strength, 8, 90, c.snapping, c.fadeOut).OnComplete([&] { ++completions; });
  float earlyWidest = 0;
  float lateWidest = 0;
  while (completions == 0 && Now() < 2.0) {
    StepFrames(1);
    const Vector3 p = piece.GetTransform().Position();
    const Vector3 offset = p - start;
    // The strength bounds each axis by itself, so the offset's length may exceed it. Rounding can
    // push a coordinate out by another half unit; the bool counts as 1 or 0, which adds that only
    // for snapped shakes.
    EXPECT_LE(std::max({std::fabs(offset.x), std::fabs(offset.y), std::fabs(offset.z)}),
              c.strength + 0.5f * c.snapping + 1e-4f);
    if (c.snapping) {
      EXPECT_EQ(p, glm::round(p));
    }
    // Turning points lie 1/8 s apart, so the first quarter second holds two of them. A fading
    // shake must be clearly narrower in its second half.
    if (Now() <= 0.25) earlyWidest = std::max(earlyWidest, glm::length(offset));
    if (Now() >= 0.5) lateWidest = std::max(lateWidest, glm::length(offset));
  }
  EXPECT_EQ(completions, 1);
  EXPECT_DOUBLE_EQ(Now(), 1.0);
  EXPECT_GT(earlyWidest, 0.75f * c.strength);
  if (c.fadeOut) {
    EXPECT_LT(lateWidest, 0.75f * earlyWidest);
  }
  EXPECT_EQ(piece.GetTransform().Position(), start);
}

// Snapped needs the larger strength: its start lies on whole units, where an offset of 0.3 would
// round away to nothing.
INSTANTIATE_TEST_SUITE_P(Settings, ShakeTest,
                         ::testing::Values(ShakeCase{"FadingOut", 0.3f, false, true},
                                           ShakeCase{"FullStrength", 0.3f, false, false},
                                           ShakeCase{"Snapped", 3.0f, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, ShakeJoinedWithAGlideLeavesNoTraceOnIt) {
  // A piece glides back to where it was picked up and settles with a short shake; a twin
  // glides alone. While the shake runs they differ; once it is over they match exactly.
  const Vector3 home(0.1f, 0.5f, 0.05f);
  GameObject& shaken = MakeObject("shaken");
  GameObject& twin = MakeObject("twin");
  Tweens::NewSequence(world())
      .Append(Tweens::DOMove(shaken, home, 0.5f).SetEase(Ease::InOutQuad))
      .Join(Tweens::DOShakePosition(shaken, 0.2f, 0.05f, 10, 90, false, true));
  Tweens::DOMove(twin, home, 0.5f).SetEase(Ease::InOutQuad);
  float widestGap = 0;
  while (Now() < 0.5) {
    StepFrames(1);
    const float gap = glm::length(shaken.GetTransform().Position() - twin.GetTransform().Position());
    // The shake's 0.2 s is no whole number of frames: the third frame ends at 0.1875, still
    // shaking, and the fourth at 0.25, past the end. From there even a rounding error left by the
    // shake would fail the exact match.
    if (Now() < 0.2 - 1e-9) {
      widestGap = std::max(widestGap, gap);
    } else {
      EXPECT_EQ(shaken.GetTransform().Position(), twin.GetTransform().Position());
    }
  }
  EXPECT_GT(widestGap, 0.01f);
  EXPECT_EQ(shaken.GetTransform().Position(), home);
}

TEST_F(TweenTest, ShakeFollowsTheRunsRandomSeed) {
  auto firstStep = [this] {
    GameObject& piece = MakeObject("piece");
    Tweens::DOShakePosition(piece, 0.5f, 0.2f);
    StepFrames(1);
    // Returned by value, so the first position outlives the world that NewWorld replaces.
    return piece.GetTransform().Position();
  };
  const Vector3 a = firstStep();
  NewWorld();
  host().SetFrameSeconds(FRAME);
  const Vector3 b = firstStep();
  EXPECT_EQ(a, b);
  // Two pieces that had not moved would be equal too.
  EXPECT_FALSE(IsZero(a));
}

}  // namespace
}  // namespace quillow::testing

/*
 * Checks the small helpers that other code builds on, most of them directly and without a world:
 * rounding and vector comparison, random numbers and noise, events and the log. The debug messages
 * are the exception, since their output is read back from a world's log. Two pieces of state reach
 * beyond a single call and have to be put back: the floating-point rounding mode, which the
 * rounding test changes and resets, and the debug flag, which a new world turns on again.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Dbug.h"
#include "platform/core/EngineLog.h"
#include "platform/core/MathUtil.h"
#include "platform/core/PerlinNoise.h"
#include "platform/core/RandomSource.h"
#include "platform/core/World.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

TEST(MathUtilTest, RoundsHalvesToEven) {
  // A half goes to the even neighbour, so 1.5 and 2.5 both give 2; values off the half go to the
  // nearest whole number.
  const std::pair<float, float> cases[] = {{0.5f, 0},  {1.5f, 2},   {2.5f, 2}, {3.5f, 4},
                                           {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
  for (auto [in, out] : cases) EXPECT_EQ(RoundToEven(in), out) << in;
}

// Halves go to the even neighbour in every rounding mode the environment may be in, the sign of
// zero survives, and the environment is left as it was.
TEST(MathUtilTest, RoundingToEvenIgnoresTheRoundingModeOverHardCases) {
  constexpr float INF = std::numeric_limits<float>::infinity();
  constexpr float MAX = std::numeric_limits<float>::max();
  constexpr float TINY = std::numeric_limits<float>::denorm_min();
  // The floats next to a half catch the shortcut of adding 0.5 and cutting off: the one just below
  // 0.5 plus 0.5 is itself rounded up to 1 in the default mode, while the right answer is 0.
  const float belowHalf = std::nextafter(0.5f, 0.0f);
  const float aboveHalf = std::nextafter(0.5f, 1.0f);
  const std::pair<float, float> cases[] = {
      {0.0f, 0.0f},
      {-0.0f, -0.0f},
      {TINY, 0.0f},
      {-TINY, -0.0f},
      {0.5f, 0.0f},
      {-0.5f, -0.0f},
      {belowHalf, 0.0f},
      {aboveHalf, 1.0f},
      {-belowHalf, -0.0f},
      {-aboveHalf, -1.0f},
      {-0.3f, -0.0f},
      {1.5f, 2.0f},
      {2.5f, 2.0f},
      {-2.5f, -2.0f},
      {-3.5f, -4.0f},
      {254.5f, 254.0f},
      {255.5f, 256.0f},
      {std::nextafter(2.5f, 3.0f), 3.0f},
      {std::nextafter(3.5f, 3.0f), 3.0f},
      // Near 2^23, where the last fraction bit is a half, and beyond, where there is none.
      {8388606.5f, 8388606.0f},
      {8388607.5f, 8388608.0f},
      {-8388607.5f, -8388608.0f},
      {8388608.0f, 8388608.0f},
      {8388609.0f, 8388609.0f},
      {16777215.0f, 16777215.0f},
      {16777216.0f, 16777216.0f},
      {16777218.0f, 16777218.0f},
      {-16777218.0f, -16777218.0f},
      {MAX, MAX},
      {-MAX, -MAX},
      {INF, INF},
      {-INF, -INF}};
  const int modes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
  for (int mode : modes) {
    // The rounding mode belongs to the running thread, not to this test, which is why it is set
    // back after the loop.
    ASSERT_EQ(std::fesetround(mode), 0);
    for (auto [in, out] : cases) {
      const float got = RoundToEven(in);
      EXPECT_EQ(got, out) << in << " in mode " << mode;
      // Compared separately because -0.0 == 0.0 is true, so the check above cannot see a lost
      // sign.
      EXPECT_EQ(std::signbit(got), std::signbit(out)) << in << " in mode " << mode;
    }
    EXPECT_TRUE(std::isnan(RoundToEven(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_TRUE(std::signbit(RoundToEven(-std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(std::fegetround(), mode);
  }
  // Has to come before the sweep: nearbyint follows the current mode and would otherwise give
  // answers rounded towards zero.
  std::fesetround(FE_TONEAREST);
  // The same answers as nearbyint in the default mode, spread over the whole float range and
  // densely over every half between -64 and 64 and the floats just around 2^23 and 2^24.
  std::vector<float> sweep;
  // Walks through the bit patterns of floats, infinities and NaNs included, about a million of
  // them. The counter has 64 bits because a 32-bit one could not exceed the limit and the loop
  // would not end. The odd step keeps the low bits changing.
  for (std::uint64_t bits = 0; bits <= 0xffffffffu; bits += 4093) {
    float f;
    const auto word = static_cast<std::uint32_t>(bits);
    std::memcpy(&f, &word, sizeof f);
    sweep.push_back(f);
  }
  for (int k = -64; k <= 64; ++k) {
    const float half = static_cast<float>(k) + 0.5f;
    sweep.insert(sweep.end(), {half, std::nextafter(half, -INF), std::nextafter(half, INF)});
  }
  // Begins 40 floats nearer to zero than the edge and takes 80 steps outwards, so both sides are
  // covered. Aiming at edge * 2 keeps the direction outwards for the negative edges too.
  for (float edge : {8388608.0f, 16777216.0f, -8388608.0f, -16777216.0f}) {
    float f = edge;
    for (int i = 0; i < 40; ++i) f = std::nextafter(f, 0.0f);
    for (int i = 0; i < 80; ++i, f = std::nextafter(f, edge * 2)) sweep.push_back(f);
  }
  int differing = 0;
  for (float f : sweep) {
    const float expected = std::nearbyint(f);
    const float got = RoundToEven(f);
    // Compares the bytes so that the sign of zero counts. A NaN is not equal to itself and may
    // have different payload bits, so there any NaN is accepted.
    const bool same = std::isnan(f) ? std::isnan(got) : std::memcmp(&expected, &got, sizeof got) == 0;
    // At most five differences are printed; the count goes on and is checked at the end.
    if (!same && ++differing <= 5) ADD_FAILURE() << "RoundToEven(" << f << ") gave " << got << ", not " << expected;
  }
  EXPECT_EQ(differing, 0);
}

TEST(MathUtilTest, EqualityUsesSquaredDistanceBelowTheTolerance) {
  // The distance is squared before it is compared: 5e-6 becomes 2.5e-11 and passes, 1e-4 becomes
  // 1e-8 and does not. The tolerance is on the square, not on the distance.
  EXPECT_TRUE(VectorsEqual(Vector3(1, 2, 3), Vector3(1, 2, 3 + 5e-6f)));
  EXPECT_FALSE(VectorsEqual(Vector3(1, 2, 3), Vector3(1, 2, 3 + 1e-4f)));
  EXPECT_TRUE(IsZero(Vector3(0, 0, 0)));
  // Height is left out: x and z differ by 3 and 4, which gives 5, although y differs by 107.
  EXPECT_FLOAT_EQ(FlatDistance({0, 100, 0}, {3, -7, 4}), 5.0f);
}

TEST(RandomSourceTest, RangesStayInsideAndSeedsRepeat) {
  RandomSource a(42);
  RandomSource b(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = a.Range(0, 4);
    EXPECT_EQ(v, b.Range(0, 4));
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 4);
    seen.insert(v);
    const float f = a.Value();
    // The value is thrown away, but it has to be drawn: it keeps the second source at the same
    // place in its sequence, without which the next Range could differ.
    b.Value();
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
  }
  EXPECT_EQ(seen.size(), 4u);
  // An empty range gives its lower bound; otherwise the upper bound is left out, as the four
  // values 0 to 3 show.
  EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(PerlinNoiseTest, StaysInZeroToOneAndIsSmooth) {
  for (float x = -10; x < 10; x += 0.37f)
    for (float y = -10; y < 10; y += 0.41f) {
      const float n = PerlinNoise(x, y);
      EXPECT_GE(n, 0.0f);
      EXPECT_LE(n, 1.0f);
      // A step of 0.001 along x may move the result by 0.01 at most, which rules out jumps between
      // neighbouring cells.
      EXPECT_NEAR(n, PerlinNoise(x + 0.001f, y), 0.01f);
    }
}

class DbugTest : public testing::WorldFixture {};

TEST_F(DbugTest, ColourTagsWrapTheMessageAndTheFlagSilencesIt) {
  Dbug::Log("plain");
  Dbug::LogRed("r");
  Dbug::LogOrange("o");
  Dbug::LogGreen("g");
  Dbug::LogGray("y");
  const auto messages = world().Log().Messages();
  EXPECT_EQ(messages, (std::vector<std::string>{"plain", "<color=red>r</color>", "<color=orange>o</color>",
                                                "<color=green>g</color>", "<color=gray>y</color>"}));
  // The call gives access to the flag itself, so assigning to it switches the messages off.
  Dbug::DEBUGMODEON() = false;
  Dbug::LogRed("hidden");
  EXPECT_FALSE(LogContains("hidden"));
  NewWorld();  // a new run starts with the flag on again
  EXPECT_TRUE(Dbug::DEBUGMODEON());
}

TEST(EventTest, SubscriptionsEndWithTheirTokenEvenWhileRaising) {
  Event<int> event;
  std::vector<int> calls;
  // Declared before the first handler, which captures it by reference and cancels it while the
  // event is being raised.
  Subscription second;
  Subscription first = event.Subscribe([&](int v) {
    calls.push_back(v);
    second.Reset();  // the later handler must not run any more
  });
  second = event.Subscribe([&](int v) { calls.push_back(100 + v); });
  // The first handler notes 1 and cancels the second, so 101 is missing from the list although the
  // second was subscribed when the raise began.
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<int>{1}));
  {
    // Lives until the closing brace: it adds 202 to the second raise and is gone by the third,
    // which leaves one subscriber.
    Subscription scoped = event.Subscribe([&](int v) { calls.push_back(200 + v); });
    event.Invoke(2);
  }
  event.Invoke(3);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 202, 3}));
  EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(EventTest, ATokenOutlivingItsEventIsHarmless) {
  Subscription token;
  {
    Event<> event;
    token = event.Subscribe([] {});
  }
  // The event is already destroyed here, so the token has to notice that and not reach into it.
  // Getting past this line is the whole test.
  token.Reset();
  SUCCEED();
}

TEST(EngineLogTest, TheHistoryKeepsTheNewestLinesUpToItsLimitAndListenersHearEveryLine) {
  // A limit of 0 keeps no history at all (a long autoplay run), yet every line is still heard.
  for (std::size_t limit : {0u, 1u, 2u}) {
    EngineLog log;
    log.SetHistoryLimit(limit);
    std::vector<std::string> heard;
    // The token has to be kept in a variable, because the subscription ends with it and nothing
    // would be heard.
    auto subscription = log.LogMessageReceived.Subscribe(
        [&](const std::string& message, const std::string&, LogType) { heard.push_back(message); });
    log.Info("a");
    log.Warning("b");
    log.Error("c");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c"})) << limit;
    const std::vector<std::string> all{"a", "b", "c"};
    // The expected history is the tail of the three lines: limit 2 leaves b and c, limit 0 leaves
    // nothing.
    EXPECT_EQ(log.Messages(), std::vector<std::string>(all.end() - static_cast<long>(limit), all.end())) << limit;
  }
}

}  // namespace
}  // namespace quillow

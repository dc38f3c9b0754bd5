#include <gtest/gtest.h>

#include <set>
#include <string>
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
  const std::pair<float, float> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0},
                                           {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
  for (auto [in, out] : cases) EXPECT_EQ(RoundToEven(in), out) << in;
}

TEST(MathUtilTest, EqualityUsesSquaredDistanceBelowTheTolerance) {
  EXPECT_TRUE(VectorsEqual(Vector3(1, 2, 3), Vector3(1, 2, 3 + 5e-6f)));
  EXPECT_FALSE(VectorsEqual(Vector3(1, 2, 3), Vector3(1, 2, 3 + 1e-4f)));
  EXPECT_TRUE(IsZero(Vector3(0, 0, 0)));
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
    b.Value();
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
  }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(PerlinNoiseTest, StaysInZeroToOneAndIsSmooth) {
  for (float x = -10; x < 10; x += 0.37f)
    for (float y = -10; y < 10; y += 0.41f) {
      const float n = PerlinNoise(x, y);
      EXPECT_GE(n, 0.0f);
      EXPECT_LE(n, 1.0f);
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
  Dbug::DEBUGMODEON() = false;
  Dbug::LogRed("hidden");
  EXPECT_FALSE(LogContains("hidden"));
  NewWorld();  // a new run starts with the flag on again
  EXPECT_TRUE(Dbug::DEBUGMODEON());
}

TEST(EventTest, SubscriptionsEndWithTheirTokenEvenWhileRaising) {
  Event<int> event;
  std::vector<int> calls;
  Subscription second;
  Subscription first = event.Subscribe([&](int v) {
    calls.push_back(v);
    second.Reset();  // the later handler must not run any more
  });
  second = event.Subscribe([&](int v) { calls.push_back(100 + v); });
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<int>{1}));
  {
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
  token.Reset();
  SUCCEED();
}

TEST(EngineLogTest, TheHistoryKeepsTheNewestLinesUpToItsLimitAndListenersHearEveryLine) {
  // A limit of 0 keeps no history at all (a long autoplay run), yet every line is still heard.
  for (std::size_t limit : {0u, 1u, 2u}) {
    EngineLog log;
    log.SetHistoryLimit(limit);
    std::vector<std::string> heard;
    auto subscription = log.LogMessageReceived.Subscribe(
        [&](const std::string& message, const std::string&, LogType) { heard.push_back(message); });
    log.Info("a");
    log.Warning("b");
    log.Error("c");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c"})) << limit;
    const std::vector<std::string> all{"a", "b", "c"};
    EXPECT_EQ(log.Messages(), std::vector<std::string>(all.end() - static_cast<long>(limit), all.end())) << limit;
  }
}

}  // namespace
}  // namespace quillow

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <vector>

#include "game/puzzles/buffer/effects/Cleanup.h"
#include "game/puzzles/buffer/effects/Lightning.h"
#include "game/puzzles/buffer/effects/PlayEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {
namespace {

// Writes down the light's intensity at the end of every frame.
class IntensityLog : public Behaviour {
 public:
  Light* light = nullptr;
  std::vector<float> values;
  void LateUpdate() override { values.push_back(light->Intensity()); }
};

class LightningTest : public WorldFixture {
 protected:
  void Build(bool enabled, bool withLight = true) {
    LoadScene("Storm", [=, this](World& w) {
      GameObject& storm = w.CreateObject("Storm");
      light = &storm.AddComponent<Light>();
      light->SetIntensity(1);
      thunder = &storm.AddComponent<AudioSource>();
      thunder->SetPlayOnAwake(false);
      lightning = &storm.AddComponent<Lightning>();
      if (withLight) lightning->TargetLight = light;
      lightning->Enabled = enabled;
      lightning->MinWaitTime = 0.5f;
      lightning->MaxWaitTime = 0.5f;
      lightning->Sound = thunder;
      log = &storm.AddComponent<IntensityLog>();
      log->light = light;
    });
  }
  Light* light = nullptr;
  AudioSource* thunder = nullptr;
  Lightning* lightning = nullptr;
  IntensityLog* log = nullptr;
};

// After the wait the light goes dark with the thunder, then each frame moves a quarter of the
// way towards 0.4 (15 × 1/60) until it is at least 0.3, then a twentieth of the way towards -0.1
// until it is 0 or below, and ends at exactly 0.
TEST_F(LightningTest, AFlashRisesFastTowardsPointFourAndFallsSlowlyToZero) {
  Build(true);
  StepSeconds(0.45);
  EXPECT_FALSE(thunder->IsPlaying());
  EXPECT_TRUE(std::all_of(log->values.begin(), log->values.end(), [](float v) { return v == 1; }));
  log->values.clear();
  StepSeconds(2.5);
  const auto dark = std::find(log->values.begin(), log->values.end(), 0.0f);
  ASSERT_NE(dark, log->values.end());
  std::vector<float> expected{0};
  float v = 0;
  while (v < 0.3f) expected.push_back(v += (0.4f - v) * 0.25f);
  while (v > 0) expected.push_back(v += (-0.1f - v) * 0.05f);
  expected.back() = 0;
  ASSERT_GE(static_cast<std::size_t>(log->values.end() - dark), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(dark[static_cast<std::ptrdiff_t>(i)], expected[i], 1e-5f) << i;
}

TEST_F(LightningTest, FlashesComeAgainAfterEachWait) {
  Build(true);
  StepSeconds(4);
  int flashes = 0;
  for (std::size_t i = 1; i < log->values.size(); ++i) flashes += log->values[i] == 0 && log->values[i - 1] != 0;
  // Each round: 0.5 s of waiting, then about 0.5 s of flash.
  EXPECT_GE(flashes, 3);
  EXPECT_LE(flashes, 5);
}

TEST_F(LightningTest, NoLightOrDisabledAtCreationNeverFlashes) {
  for (const bool withLight : {false, true}) {
    Build(withLight ? false : true, withLight);
    StepSeconds(3);
    EXPECT_EQ(light->Intensity(), 1) << withLight;
    EXPECT_FALSE(thunder->IsPlaying());
  }
}

TEST_F(LightningTest, SwitchedOffLaterItFinishesTheFlashAndStopsBeforeTheNextWait) {
  Build(true);
  StepSeconds(0.6);  // in the middle of the first flash
  lightning->Enabled = false;
  StepSeconds(1.0);
  EXPECT_EQ(light->Intensity(), 0);
  log->values.clear();
  StepSeconds(3);
  EXPECT_TRUE(std::all_of(log->values.begin(), log->values.end(), [](float x) { return x == 0; }));
}

class SpawnMarker : public Component {};

class EffectSpawnTest : public WorldFixture {
 protected:
  void Build(float overrideTime, bool withNode = true) {
    LoadScene("Embers", [=, this](World& w) {
      GameObject& vent = w.CreateObject("Vent");
      vent.GetTransform().SetPosition({3, 1, 2});
      vent.GetTransform().SetEulerAngles({0, 90, 0});
      spawner = &vent.AddComponent<PlayEffect>();
      spawner->OverrideTime = overrideTime;
      if (withNode) spawner->Node = vent;
      spawner->Effect = Template{"Burst", [](World& world) -> GameObject& {
                                   GameObject& burst = world.CreateObject("Burst");
                                   burst.AddComponent<SpawnMarker>();
                                   return burst;
                                 }};
    });
  }
  std::size_t Spawned() { return world().FindObjectsOfType<SpawnMarker>().size(); }
  PlayEffect* spawner = nullptr;
};

struct IntervalCase {
  float overrideTime;
  double seconds;
  std::size_t spawns;
};

// Test names show the case, not its bytes.
void PrintTo(const IntervalCase& c, std::ostream* os) {
  *os << "every " << c.overrideTime << " s, after " << c.seconds << " s";
}

class EffectIntervals : public EffectSpawnTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(EffectIntervals, SpawnAtTheIntervalOrEveryOneAndAHalfSeconds) {
  const IntervalCase& c = GetParam();
  Build(c.overrideTime);
  StepSeconds(c.seconds);
  EXPECT_EQ(Spawned(), c.spawns) << c.overrideTime;
}

// Tested once a frame at 60 frames a second, so a spawn comes on the first frame at or past the
// interval after the last one.
INSTANTIATE_TEST_SUITE_P(Intervals, EffectIntervals,
                         ::testing::Values(IntervalCase{0, 1.4, 0}, IntervalCase{0, 1.6, 1}, IntervalCase{0, 4.6, 3},
                                           IntervalCase{-2, 3.1, 2}, IntervalCase{0.5f, 0.45, 0},
                                           IntervalCase{0.5f, 2.05, 4}));

TEST_F(EffectSpawnTest, CopiesTakeTheNodesPlaceAndALongFrameSpawnsOnlyOne) {
  Build(0.5f);
  StepFrames(1);
  host().SetFrameSeconds(5.0f);
  StepFrames(1);
  ASSERT_EQ(Spawned(), 1u);
  const Transform& copy = world().FindObjectsOfType<SpawnMarker>()[0]->GetTransform();
  EXPECT_LT(glm::distance(copy.Position(), Vector3(3, 1, 2)), 1e-5f);
  EXPECT_LT(glm::distance(copy.Forward(), Vector3(1, 0, 0)), 1e-5f);
  // The next interval counts from that spawn, not from where the missed ones would have been.
  host().SetFrameSeconds(0.25f);
  StepFrames(1);
  EXPECT_EQ(Spawned(), 1u);
  StepFrames(1);
  EXPECT_EQ(Spawned(), 2u);
}

TEST_F(EffectSpawnTest, WithoutANodeNothingSpawnsAndTheFirstFrameWithOneDoes) {
  Build(0.5f, false);
  StepSeconds(2);
  EXPECT_EQ(Spawned(), 0u);
  spawner->Node = spawner->GetGameObject();
  StepFrames(1);
  EXPECT_EQ(Spawned(), 1u);
}

class CleanupTest : public WorldFixture {};

TEST_F(CleanupTest, RemovesItsObjectAfterItsTimeOfGameTime) {
  GameObject* object = nullptr;
  LoadScene("Embers", [&](World& w) {
    object = &w.CreateObject("Burst");
    object->AddComponent<Cleanup>().TimeBeforeCleanup = 0.5f;
  });
  Ref<GameObject> burst = object;
  world().Clock().SetTimeScale(0);
  StepSeconds(1);
  EXPECT_TRUE(burst);  // game time stood still
  world().Clock().SetTimeScale(1);
  StepSeconds(0.4);
  EXPECT_TRUE(burst);
  StepSeconds(0.2);
  EXPECT_FALSE(burst);
}

}  // namespace
}  // namespace quillow::testing

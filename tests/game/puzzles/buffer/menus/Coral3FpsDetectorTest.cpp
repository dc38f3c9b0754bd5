#include "game/puzzles/buffer/menus/Coral3FpsDetector.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {
namespace {

// A detector watching two coral effects (or none).
class Coral3FpsDetectorTest : public WorldFixture {
 protected:
  void Build(float refreshTime, int effects = 2) {
    LoadScene("Coral3", [=, this](World& w) {
      detector = &w.CreateObject("Fps Detector").AddComponent<Coral3FpsDetector>();
      detector->m_refreshTime = refreshTime;
      coral.clear();
      for (int i = 0; i < effects; ++i) {
        GameObject& object = w.CreateObject("Coral Bubbles " + std::to_string(i));
        coral.push_back(&object);
        detector->particleSystems.emplace_back(object.AddComponent<ParticleSystem>());
      }
    });
  }
  // Frames of these lengths, in game seconds.
  void Frames(int count, float seconds) {
    host().SetFrameSeconds(seconds);
    StepFrames(count);
  }
  bool EffectsRemain() const {
    for (GameObject* object : coral)
      if (!object->GetComponent<ParticleSystem>()) return false;
    return true;
  }

  Coral3FpsDetector* detector = nullptr;
  std::vector<GameObject*> coral;
};

// The window ends on the first frame at which the summed time has reached the refresh time;
// that frame's own time is not counted.
TEST_F(Coral3FpsDetectorTest, AWindowEndsOnTheFrameAfterItsTimeIsFull) {
  Build(0.5f);
  Frames(16, 1.0f / 32);  // 16 × 1/32 = 0.5 exactly
  EXPECT_FALSE(LogContains("fps: "));
  Frames(1, 1.0f / 32);
  EXPECT_TRUE(LogContains("fps: 32"));
  EXPECT_EQ(detector->LastFramerate(), 32.0f);
  EXPECT_TRUE(detector->Measuring());
  // The next window starts from nothing: 16 more frames, then the line.
  Frames(16, 1.0f / 32);
  EXPECT_EQ(LogCount("fps: 32"), 1u);
  Frames(1, 1.0f / 32);
  EXPECT_EQ(LogCount("fps: 32"), 2u);
  EXPECT_TRUE(EffectsRemain());
}

struct RateCase {
  const char* what;
  float lastFrame;  // after 24 frames of 1/32 s, in a window of 1 s: 25 frames in all
  const char* line;
  bool removed;
};

// Test names show the case, not its bytes.
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.what; }

class Coral3FpsThreshold : public Coral3FpsDetectorTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(Coral3FpsThreshold, OnlyAWindowBelowTwentyFiveRemovesTheEffects) {
  const RateCase& c = GetParam();
  Build(1.0f);
  Frames(24, 1.0f / 32);  // 0.75 s
  Frames(1, c.lastFrame);
  Frames(1, 1.0f / 32);  // the window ends here
  EXPECT_TRUE(LogContains(c.line)) << c.what;
  EXPECT_EQ(!EffectsRemain(), c.removed) << c.what;
  EXPECT_EQ(detector->Measuring(), !c.removed) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Threshold, Coral3FpsThreshold,
                         ::testing::Values(RateCase{"exactly 25 fps", 0.25f, "fps: 25", false},
                                           RateCase{"24.9 fps", 0.254f, "fps: 24.9", true},
                                           RateCase{"12.5 fps", 1.25f, "fps: 12.5", true}));

TEST_F(Coral3FpsDetectorTest, AfterASlowWindowTheEffectsAreRemovedAndMeasuringStops) {
  Build(0.5f);
  ParticleSystem* first = coral[0]->GetComponent<ParticleSystem>();
  Frames(2, 0.3f);  // 0.6 s in two frames
  EXPECT_TRUE(first->IsPlaying());
  Frames(1, 0.3f);                // 2 frames / 0.6 s
  EXPECT_FALSE(EffectsRemain());  // removed at the end of that frame; the objects stay
  for (GameObject* object : coral) EXPECT_FALSE(object->IsDestroyed());
  const std::size_t lines = LogCount("fps: ");
  Frames(10, 0.3f);
  EXPECT_EQ(LogCount("fps: "), lines);
}

TEST_F(Coral3FpsDetectorTest, WithNoEffectsListedMeasuringGoesOn) {
  Build(0.5f, 0);
  Frames(3, 0.3f);
  EXPECT_TRUE(LogContains("fps: 3.3333333"));
  EXPECT_TRUE(detector->Measuring());
  Frames(3, 0.3f);
  EXPECT_EQ(LogCount("fps: "), 2u);
}

TEST_F(Coral3FpsDetectorTest, EffectsAlreadyGoneAreSkippedButStillEndTheMeasuring) {
  Build(0.5f);
  for (GameObject* object : coral) world().Destroy(*object);
  Frames(3, 0.3f);
  EXPECT_FALSE(detector->Measuring());
}

TEST_F(Coral3FpsDetectorTest, ARefreshTimeOfZeroNeverLogsARateOfNothing) {
  Build(0.0f);
  Frames(20, 1.0f / 60);
  EXPECT_FALSE(LogContains("fps: "));
  EXPECT_TRUE(EffectsRemain());
}

}  // namespace
}  // namespace quillow::testing

// Inside a fixed step the clock answers for that step: game time is the step's own and the frame
// time is the step's length, both in the fixed updates and in the trigger contacts after them.
// Outside the steps the frame's own numbers come back.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

struct Reading {
  double time;
  float deltaTime;
};

class FixedClockReader : public Behaviour {
 public:
  void FixedUpdate() override { steps.push_back(Now()); }
  void Update() override { frames.push_back(Now()); }
  void OnTriggerEnter(Collider&) override { contacts.push_back(Now()); }
  std::vector<Reading> steps, frames, contacts;

 private:
  Reading Now() { return {GetWorld().Clock().Time(), GetWorld().Clock().DeltaTime()}; }
};

class FixedStepTimeTest : public testing::WorldFixture {
 protected:
  FixedClockReader* reader = nullptr;
  void Build() {
    LoadScene("Room", [this](World& w) {
      GameObject& a = w.CreateObject("Reader");
      reader = &a.AddComponent<FixedClockReader>();
      a.AddComponent<SphereCollider>().isTrigger = true;
      w.CreateObject("Zone").AddComponent<SphereCollider>().isTrigger = true;
    });
  }
};

TEST_F(FixedStepTimeTest, GameTimeAndFrameTimeInsideAFixedStepAreTheSteps) {
  struct Case {
    const char* name;
    float frameSeconds;
    float timeScale;
  };
  for (const Case& c : {Case{"FramesShorterThanASteps", 1.0f / 60, 1}, Case{"FramesLongerThanASteps", 0.05f, 1},
                        Case{"HalfSpeed", 1.0f / 60, 0.5f}, Case{"DoubleSpeed", 1.0f / 30, 2}}) {
    SCOPED_TRACE(c.name);
    NewWorld();
    host().SetFrameSeconds(c.frameSeconds);
    world().Clock().SetTimeScale(c.timeScale);
    Build();
    StepFrames(30);
    const float fixed = world().Clock().FixedDeltaTime();
    ASSERT_GE(reader->steps.size(), 10u);
    for (std::size_t i = 0; i < reader->steps.size(); ++i) {
      EXPECT_EQ(reader->steps[i].deltaTime, fixed) << i;
      if (i > 0) {
        EXPECT_NEAR(reader->steps[i].time - reader->steps[i - 1].time, fixed, 1e-6) << i;
      }
    }
    // Every step falls in its own frame's slice of game time.
    EXPECT_LE(reader->steps.back().time, world().Clock().Time() + 1e-9);
    EXPECT_GT(reader->steps.back().time, world().Clock().Time() - fixed - 1e-6);
    // Steps are whole slices of game time from the start of the run.
    const double slices = reader->steps.front().time / fixed;
    EXPECT_NEAR(slices, std::round(slices), 1e-4);
    // The frame's own numbers outside the steps.
    EXPECT_NEAR(reader->frames.back().deltaTime, c.frameSeconds * c.timeScale, 1e-6);
    EXPECT_EQ(world().Clock().DeltaTime(), reader->frames.back().deltaTime);
    EXPECT_FALSE(world().Clock().InFixedStep());
  }
}

TEST_F(FixedStepTimeTest, TriggerContactsReadTheClockOfTheStepThatFoundThem) {
  host().SetFrameSeconds(0.05f);  // two or three steps a frame
  Build();
  StepFrames(1);
  ASSERT_EQ(reader->contacts.size(), 1u);
  EXPECT_EQ(reader->contacts[0].deltaTime, world().Clock().FixedDeltaTime());
  // Found in the frame's first step, at 0.02 s, while the frame itself stands at 0.05 s.
  EXPECT_NEAR(reader->contacts[0].time, world().Clock().FixedDeltaTime(), 1e-6);
  EXPECT_NEAR(world().Clock().Time(), 0.05, 1e-6);
}

TEST_F(FixedStepTimeTest, AfterAStallTheFixedClockCatchesUpWithGameTime) {
  Build();
  StepFrames(3);
  host().SetFrameSeconds(2.0f);  // more steps than a frame runs
  StepFrames(1);
  host().SetFrameSeconds(1.0f / 60);
  reader->steps.clear();
  StepFrames(6);
  ASSERT_FALSE(reader->steps.empty());
  EXPECT_GT(reader->steps.back().time, world().Clock().Time() - world().Clock().FixedDeltaTime() - 1e-6);
  EXPECT_LE(reader->steps.back().time, world().Clock().Time() + 1e-9);
}

}  // namespace
}  // namespace quillow

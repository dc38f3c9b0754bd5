/*
 * Drives a particle effect through play, pause, stop, looping, deactivation and destruction, and
 * checks its state and clock after each step. The tests get their effect from MakeEffect, which
 * loads a scene holding one object, then advance game time in steps. Durations are one second, so
 * the step lengths show which side of the end a check falls on.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {
namespace {

class ParticleSystemTest : public WorldFixture {
 protected:
  ParticleSystem& MakeEffect(bool playOnAwake = true) {
    LoadScene("Coral", [this, playOnAwake](World& w) {
      auto& object = w.CreateObject("Sparks");
      effect = &object.AddComponent<ParticleSystem>();
      // Set after AddComponent, so a false value works only if playback has not been decided by
      // then.
      effect->SetPlayOnAwake(playOnAwake);
      effect->SetDuration(1.0f);
    });
    return *effect;
  }
  ParticleSystem* effect = nullptr;
};

TEST_F(ParticleSystemTest, PlaysOnActivationAndFollowsGameTime) {
  ParticleSystem& sparks = MakeEffect();
  EXPECT_TRUE(sparks.IsPlaying());
  StepSeconds(0.5);
  EXPECT_NEAR(sparks.Time(), 0.5f, 0.02f);
  world().Clock().SetTimeScale(0);
  StepSeconds(0.5);
  EXPECT_NEAR(sparks.Time(), 0.5f, 0.02f);  // the game is paused, so is the effect

  // Loading again repoints the member, so the earlier reference is not used past here.
  EXPECT_FALSE(MakeEffect(false).IsPlaying());
}

TEST_F(ParticleSystemTest, PauseFreezesAndPlayResumesWhileStopStartsOver) {
  ParticleSystem& sparks = MakeEffect();
  StepSeconds(0.3);
  sparks.Pause();
  EXPECT_TRUE(sparks.IsPaused());
  EXPECT_FALSE(sparks.IsPlaying());
  // Read back rather than taken as 0.3, since stepping is only near the requested time.
  const float frozen = sparks.Time();
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(sparks.Time(), frozen);
  sparks.Play();
  StepSeconds(0.2);
  EXPECT_NEAR(sparks.Time(), frozen + 0.2f, 0.02f);

  sparks.Stop();
  EXPECT_TRUE(sparks.IsStopped());
  sparks.Pause();  // pausing a stopped effect does not make it paused
  EXPECT_TRUE(sparks.IsStopped());
  sparks.Play();
  EXPECT_FLOAT_EQ(sparks.Time(), 0.0f);
}

TEST_F(ParticleSystemTest, AOneShotEffectEndsAfterItsDurationAndALoopGoesOn) {
  ParticleSystem& sparks = MakeEffect();
  sparks.SetLoop(false);
  StepSeconds(0.9);
  EXPECT_TRUE(sparks.IsPlaying());
  // 0.9 + 0.2 = 1.1 s, past the one second duration.
  StepSeconds(0.2);
  EXPECT_TRUE(sparks.IsStopped());

  sparks.SetLoop(true);
  sparks.Play();
  // 1.25 s wraps once, to about 0.25.
  StepSeconds(1.25);
  EXPECT_TRUE(sparks.IsPlaying());
  EXPECT_LT(sparks.Time(), 1.0f);
}

TEST_F(ParticleSystemTest, DeactivationStopsAndReactivationReplays) {
  ParticleSystem& sparks = MakeEffect();
  StepSeconds(0.4);
  sparks.GetGameObject().SetActive(false);
  EXPECT_TRUE(sparks.IsStopped());
  sparks.GetGameObject().SetActive(true);
  EXPECT_TRUE(sparks.IsPlaying());
  EXPECT_FLOAT_EQ(sparks.Time(), 0.0f);
}

TEST_F(ParticleSystemTest, PausedThenDestroyedEffectIsGoneFromItsObject) {
  ParticleSystem& sparks = MakeEffect();
  // Taken first, because the effect must not be used once destroyed.
  GameObject& object = sparks.GetGameObject();
  sparks.Pause();
  world().Destroy(sparks);
  StepFrames(1);
  EXPECT_EQ(object.GetComponent<ParticleSystem>(), nullptr);
  EXPECT_EQ(world().Find("Sparks"), &object);
}

}  // namespace
}  // namespace quillow::testing

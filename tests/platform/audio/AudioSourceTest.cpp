/*
 * Checks when an audio source counts as playing and in which order the audio system lists the
 * active ones. Most of the tests take a single speaker from MakeSource(), which stays silent until
 * Play(), and then move game time by stepping the world. The last two build scenes of their own,
 * to see sources start by themselves and to follow the list as objects are switched on, destroyed
 * or replaced by a new scene.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

class AudioSourceTest : public testing::WorldFixture {
 protected:
  // One source with a one-second clip, not started by itself.
  AudioSource& MakeSource(float clipSeconds = 1.0f) {
    LoadScene("Audio", [clipSeconds](World& w) {
      auto& s = w.CreateObject("Speaker").AddComponent<AudioSource>();
      // Has to be set while the scene is being built: a source starts by itself unless told
      // otherwise, and the objects wake once the build is over.
      s.SetPlayOnAwake(false);
      s.SetClip(AudioClip::Create("click", clipSeconds));
    });
    return *world().Find("Speaker")->GetComponent<AudioSource>();
  }
};

struct PlayCase {
  // Becomes the suffix of the test's name, so GoogleTest needs it unique and without spaces.
  const char* name;
  float timeScale;
  double secondsStepped;
  bool loop;
  bool stillPlaying;
};
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class AudioSourcePlayTest : public AudioSourceTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(AudioSourcePlayTest, PlayingFollowsGameTime) {
  const PlayCase& c = GetParam();
  AudioSource& source = MakeSource(1.0f);
  source.SetLoop(c.loop);
  // The clip moves on by the stepped seconds times this scale: at 0.5, 1.5 s plays 0.75 s of the
  // one-second clip, while 2.1 s plays 1.05 s and passes its end.
  world().Clock().SetTimeScale(c.timeScale);
  source.Play();
  ASSERT_TRUE(source.IsPlaying());
  StepSeconds(c.secondsStepped);
  EXPECT_EQ(source.IsPlaying(), c.stillPlaying);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioSourcePlayTest,
                         ::testing::Values(PlayCase{"HalfWayThrough", 1, 0.5, false, true},
                                           PlayCase{"EndsAfterItsLength", 1, 1.05, false, false},
                                           PlayCase{"StandsAtTimeScaleZero", 0, 5.0, false, true},
                                           PlayCase{"HalfSpeedStillPlaying", 0.5f, 1.5, false, true},
                                           PlayCase{"HalfSpeedEnds", 0.5f, 2.1, false, false},
                                           PlayCase{"LoopingNeverEnds", 1, 3.5, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, PausedClipKeepsItsPlace) {
  AudioSource& source = MakeSource(1.0f);
  source.Play();
  StepSeconds(0.5);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  // Paused time must not count. The clip stands at 0.5 s, and the 0.6 s stepped after UnPause()
  // carries it past its length of 1 s.
  StepSeconds(3.0);
  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.5f, 0.02f);
  StepSeconds(0.6);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, StopDisableAndMissingClipSilenceTheSource) {
  AudioSource& source = MakeSource(10.0f);
  source.Play();
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());

  source.Play();
  source.SetEnabled(false);
  EXPECT_FALSE(source.IsPlaying());
  source.Play();  // a disabled source cannot start
  EXPECT_FALSE(source.IsPlaying());

  // Enabled again first, so that the missing clip is the one thing left that can keep it silent.
  source.SetEnabled(true);
  source.SetClip(nullptr);
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
  LoadScene("Music", [](World& w) {
    auto& s = w.CreateObject("Music").AddComponent<AudioSource>();
    s.SetClip(AudioClip::Create("theme", 60));
  });
  EXPECT_TRUE(world().Find("Music")->GetComponent<AudioSource>()->IsPlaying());
}

TEST_F(AudioSourceTest, ActiveSourcesAreListedInCreationOrder) {
  LoadScene("Room", [](World& w) {
    w.CreateObject("A").AddComponent<AudioSource>();
    auto& late = w.CreateObject("LateRiser");
    late.AddComponent<AudioSource>();
    late.SetActive(false);
    w.CreateObject("B").AddComponent<AudioSource>();
    // Left out of the list although its object is active, because the component itself is
    // disabled.
    w.CreateObject("Muffled").AddComponent<AudioSource>().SetEnabled(false);
    w.CreateObject("C").AddComponent<AudioSource>();
  });
  auto names = [&] {
    std::vector<std::string> out;
    for (AudioSource* s : world().Get<AudioSystem>().ActiveSources()) out.push_back(s->Name());
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "C"}));

  // Switched on later, it still takes its place by creation, not by activation.
  world().FindIncludingInactive("LateRiser")->SetActive(true);
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "LateRiser", "B", "C"}));

  // Destroying takes effect at the end of a frame, so the list is read again after one step.
  world().Destroy(*world().Find("B"));
  StepFrames(1);
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "LateRiser", "C"}));

  // A new scene replaces the sources of the old one.
  LoadScene("Hall", [](World& w) { w.CreateObject("D").AddComponent<AudioSource>(); });
  EXPECT_EQ(names(), (std::vector<std::string>{"D"}));
}

}  // namespace
}  // namespace quillow

/*
 * Exercises a Sound that steers the volume and playback of an AudioSource on the same object.
 * BuildRoom has to run first in a test, since it loads the scene and fills the two pointers used
 * afterwards. The tests then mix calls on the Sound with stepped frames, because volume is
 * restored and fades advance as frames pass.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

namespace quillow {
namespace {

class FrameworkSoundTest : public testing::FrameworkFixture {
 protected:
  Sound* music = nullptr;
  AudioSource* source = nullptr;
  void BuildRoom() {
    LoadScene("EngineRoom", [&](World& w) {
      GameObject& object = w.CreateObject("Music");
      source = &object.AddComponent<AudioSource>();
      source->SetClip(AudioClip::Create("theme", 120));
      source->SetPlayOnAwake(false);
      music = &object.AddComponent<Sound>();
      music->soundType = SoundType::Music;
      music->relativeVolume = 0.5f;
    });
  }
};

TEST_F(FrameworkSoundTest, APlayingSoundIsKeptAtItsRelativeVolumeEveryFrame) {
  BuildRoom();
  music->Play();
  EXPECT_TRUE(music->IsPlaying());
  // Writes past the Sound on purpose; the next frame must put 0.5 back over this 0.1.
  source->SetVolume(0.1f);
  StepFrames(1);
  EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
}

TEST_F(FrameworkSoundTest, AFadeOutLowersTheVolumeToNothingThenStops) {
  BuildRoom();
  music->Play();
  music->FadeOut(0.5f);
  EXPECT_TRUE(music->IsFadingOut());
  // Fades count real time: a paused game still fades its music out before a load.
  world().Clock().SetTimeScale(0);
  // Half of the 0.5 second fade: 0.5 * (1 - 0.25 / 0.5) = 0.25.
  StepSeconds(0.25);
  EXPECT_NEAR(source->Volume(), 0.25f, 0.02f);
  // 0.55 seconds in all, just past the end of the fade.
  StepSeconds(0.3);
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_FALSE(music->IsFadingOut());
  EXPECT_FLOAT_EQ(source->Volume(), 0.0f);

  music->Play();
  EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
  // A fade of no length stops the sound inside the call, with no frame needed.
  music->FadeOut(0);
  EXPECT_FALSE(music->IsPlaying());
}

TEST_F(FrameworkSoundTest, AnActionPlaysAndStopsASoundObject) {
  BuildRoom();
  auto list = std::make_shared<ActionListAsset>("Music");
  list->Add<ActionPlaySound>(music, true);
  fw().ActionLists().Run(list);
  EXPECT_TRUE(music->IsPlaying());
  auto stop = std::make_shared<ActionListAsset>("Quiet");
  stop->Add<ActionPlaySound>(music, false);
  stop->Add<ActionPlaySound>(nullptr, true);  // a sound that is gone is passed over
  fw().ActionLists().Run(stop);
  EXPECT_FALSE(music->IsPlaying());
}

}  // namespace
}  // namespace quillow

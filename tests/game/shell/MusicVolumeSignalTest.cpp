// The player's music volume as it is heard: the engine room's music at 0.5 x 1 x 0.6, and the
// half-second fade before a save loads, measured in the mixed signal.
#include <gtest/gtest.h>

#include "game/shell/MusicVolumeCorrector.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/framework/Framework.h"
#include "tests/support/AudioCapture.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

constexpr double FULL_SCALE_SINE_RMS = 0.70710678;

class MusicVolumeSignalTest : public testing::WorldFixture {
 protected:
  // A room with a 12-second full-scale tune played by the framework's sound at 0.5.
  void Room(const std::string& name, float musicOption) {
    world().Get<AudioMixer>().AddSink(capture);
    Framework& fw = world().Get<Framework>();
    fw.Options().EnsureLoaded().musicVolume = musicOption;
    LoadScene(name, [](World& w) {
      GameObject& object = w.CreateObject("Theme");
      auto& source = object.AddComponent<AudioSource>();
      source.SetClip(AudioClip::FromSamples("theme", testing::SineTone(330, 12)));
      source.SetLoop(true);
      auto& sound = object.AddComponent<Sound>();
      sound.soundType = SoundType::Music;
      sound.relativeVolume = 0.5f;
      w.CreateObject("MusicVolumeCorrector").AddComponent<MusicVolumeCorrector>();
    });
    fw.Events().AfterSceneChange.Invoke(false);
    StepFrames(1);
    world().Find("Theme")->GetComponent<Sound>()->Play();
  }

  testing::AudioCapture capture;
};

TEST_F(MusicVolumeSignalTest, EngineRoomMusicIsHeardAtThreeTenthsOfFullScale) {
  Room("EngineRoom", 1);
  StepSeconds(2);
  EXPECT_NEAR(capture.Rms(0.5, 2.0) / FULL_SCALE_SINE_RMS, 0.3, 1e-3) << "0.5 x 1 x 0.6";
  NewWorld(DefaultConfig());
  capture = {};
  Room("Study", 1);
  StepSeconds(2);
  EXPECT_NEAR(capture.Rms(0.5, 2.0) / FULL_SCALE_SINE_RMS, 0.5, 1e-3) << "elsewhere the music keeps its 0.5";
}

TEST_F(MusicVolumeSignalTest, BeforeALoadTheMusicFallsToSilenceInHalfASecond) {
  Room("Study", 0.8f);
  StepSeconds(1);
  const double before = capture.Rms(0.5, 1.0);
  EXPECT_NEAR(before / FULL_SCALE_SINE_RMS, 0.4, 1e-3) << "0.5 x 0.8";
  const double start = world().Clock().UnscaledTime();
  world().Get<Framework>().Events().BeforeLoad.Invoke();
  StepSeconds(1);
  // A straight fall: each tenth of a second is heard at the level of its middle.
  for (double t = 0.0; t < 0.45; t += 0.1) {
    const double expected = before * (1 - (t + 0.05) / 0.5);
    EXPECT_NEAR(capture.Rms(start + t, start + t + 0.1), expected, 0.03 * before) << "at " << t << " s";
  }
  EXPECT_EQ(capture.Peak(start + 0.52, start + 1.0), 0.0f) << "silent once the half second is over";
}

}  // namespace
}  // namespace quillow

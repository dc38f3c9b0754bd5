// The escape menu is heard opening and closing, also while the game stands still, and the
// subtitles coming and going are not.
#include <gtest/gtest.h>

#include "game/shell/GameMenus.h"
#include "platform/audio/AudioMixer.h"
#include "platform/framework/Framework.h"
#include "tests/support/AudioCapture.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

class MenuSoundsTest : public testing::WorldFixture {
 protected:
  void SetUp() override {
    world().Get<AudioMixer>().AddSink(capture);
    LoadScene("Study", [](World& w) {
      w.CreateObject("Player").AddComponent<Character>().isPlayer = true;
      w.Get<GameMenus>().AddToRoom();
    });
    StepSeconds(0.5);
  }
  // The loudest sample from now over the next seconds.
  float PeakOver(double seconds) {
    const double from = world().Clock().UnscaledTime();
    StepSeconds(seconds);
    return capture.Peak(from, from + seconds);
  }
  testing::InputDriver input{*this};
  testing::AudioCapture capture;
};

TEST_F(MenuSoundsTest, TheEscapeMenuIsHeardOpeningAndClosingEvenWhileTheGameStandsStill) {
  EXPECT_EQ(capture.Peak(0, 0.5), 0.0f) << "a room without music is silent";
  input.TapKey("escape");
  EXPECT_GT(PeakOver(0.3), 0.1f) << "opening";
  EXPECT_EQ(PeakOver(0.3), 0.0f) << "a blip, not a tone";
  world().Clock().SetTimeScale(0);
  input.TapKey("escape");
  EXPECT_GT(PeakOver(0.3), 0.1f) << "closing, at time scale 0";
  world().Clock().SetTimeScale(1);
  // A line with the speech volume at 0: its subtitles come and go unheard.
  world().Get<Framework>().Options().EnsureLoaded().speechVolume = 0;
  world().Get<Framework>().Speech().StartSpeech(nullptr, "Hm.", -1, 0.5f);
  EXPECT_EQ(PeakOver(1.0), 0.0f) << "the subtitles' menu is not a player's menu";
}

}  // namespace
}  // namespace quillow

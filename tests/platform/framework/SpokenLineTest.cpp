// A spoken line is heard while it is current, at the player's speech volume, and stops with it.
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SpeechSynthesizer.h"
#include "platform/framework/Framework.h"
#include "tests/support/AudioCapture.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

class SpokenLineTest : public testing::WorldFixture {
 protected:
  void SetUp() override {
    // The capture joins the mixer before any line starts, so it hears each one from its beginning.
    world().Get<AudioMixer>().AddSink(capture);
    LoadScene("Cabin", [](World&) {});
  }
  Framework& fw() { return world().Get<Framework>(); }
  testing::AudioCapture capture;
};

TEST_F(SpokenLineTest, TheLineIsHeardUntilItEndsAndNotAtSpeechVolumeZero) {
  fw().Options().EnsureLoaded().speechVolume = 1;
  StepFrames(1);
  // The capture is asked for spans of unscaled time, so the start of the line is noted on that
  // clock.
  const double start = world().Clock().UnscaledTime();
  fw().Speech().StartSpeech(nullptr, "The cupboard door will not open, captain.", -1, 1.0f);
  StepSeconds(1.5);
  EXPECT_GT(capture.Rms(start, start + 1), 0.02) << "spoken while the line is current";
  // The line ends at 1.0 seconds; starting at 1.05 leaves a short margin for its last sound.
  EXPECT_EQ(capture.Peak(start + 1.05, start + 1.5), 0.0f) << "stopped with the line";

  // Data() is used directly here because EnsureLoaded has already run above.
  fw().Options().Data()->speechVolume = 0;
  const double second = world().Clock().UnscaledTime();
  fw().Speech().StartSpeech(nullptr, "Nobody hears this one.", -1, 1.0f);
  StepSeconds(1);
  EXPECT_EQ(capture.Peak(second, second + 1), 0.0f);
}

TEST_F(SpokenLineTest, EveryLanguageHasAVoice) {
  for (int language = 1; language <= 10; ++language) {
    std::string error;
    // A failed synthesis shows as null, and the message then names the language and the error.
    EXPECT_NE(SpeechSynthesizer::Speak("Quillow", SpeechSystem::VoiceFor(language), error), nullptr)
        << language << ": " << error;
  }
}

}  // namespace
}  // namespace quillow

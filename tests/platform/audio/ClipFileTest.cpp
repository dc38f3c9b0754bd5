// Sound files as the mixer meets them: found by the clip's name in the sound folder, decoded
// (WAV, FLAC, Ogg Vorbis) or streamed when long, and a missing or broken file is a warning and
// silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipDecoder.h"
#include "platform/core/World.h"
#include "tests/support/AudioCapture.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// The root mean square of a sine with amplitude 1 is 1 / sqrt(2). A tone at volume v should
// therefore measure v times this: 0.354 at volume 0.5.
constexpr double FULL_SCALE_SINE_RMS = 0.70710678;

// Gives a test its own sound folder and records the mixer's output. Files are written into the
// folder first, then a scene plays clips by name, and the recording is measured in seconds from
// the start of the run.
class ClipFileTest : public testing::WorldFixture {
 protected:
  // The sink is added before the first frame, so second 0 of the recording is second 0 of the
  // world and the time windows in the tests can be counted from there.
  void SetUp() override {
    world().Get<AudioMixer>().AddSink(capture);
    world().Get<AudioMixer>().SetSoundFolder(sounds.Path().string());
  }
  std::string InFolder(const std::string& file) const { return (sounds.Path() / file).string(); }
  // A scene playing the clip of this name at this volume, declared as long as the file.
  void Play(const std::string& clipName, float seconds, float volume = 1.0f, bool loop = false) {
    LoadScene("Room", [=](World& w) {
      auto& s = w.CreateObject("Speaker").AddComponent<AudioSource>();
      s.SetClip(AudioClip::Create(clipName, seconds));
      s.SetVolume(volume);
      s.SetLoop(loop);
    });
  }

  testing::TempFolder sounds;
  testing::AudioCapture capture;
};

struct FormatCase {
  const char* name;
  const char* file;
  int format;
  int sampleRate;
  int channels;
  double tolerance;  // Vorbis is lossy
};
// GoogleTest finds this overload by the argument's type and prints the case by its name instead of
// as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class ClipFormatTest : public ClipFileTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ClipFormatTest, AFileFoundByTheClipsNameMixesAtItsVolume) {
  const FormatCase& c = GetParam();
  // An assertion that ends the test, because without the file the measurements below would merely
  // report silence.
  ASSERT_TRUE(
      testing::WriteSoundFile(InFolder(c.file), *testing::SineTone(440, 1, c.sampleRate, c.channels), c.format));
  Play("Bell Tone", 1, 0.5f);  // "Bell Tone" is bell-tone.*
  // Stops before the one-second clip ends. The window from 0.1 to 0.7 also leaves out the
  // beginning, where the volume is still ramping up.
  StepSeconds(0.8);
  EXPECT_NEAR(capture.Rms(0.1, 0.7), 0.5 * FULL_SCALE_SINE_RMS, c.tolerance);
  // The second output channel has to carry the same level, also when the file is mono.
  EXPECT_NEAR(capture.Rms(0.1, 0.7, 1), 0.5 * FULL_SCALE_SINE_RMS, c.tolerance);
  EXPECT_NEAR(capture.Frequency(0.1, 0.7), 440, 4);
  EXPECT_FALSE(LogContains("is silent"));
}

// The same clip name is found with three different extensions. The four-channel case expects the
// same 0.354 as the others, so folding down to two must not make the tone louder. The last
// argument names the tests after the cases; GoogleTest wants such names to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, ClipFormatTest,
    ::testing::Values(FormatCase{"Wav16", "bell-tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 1, 2e-3},
                      FormatCase{"WavFloatStereo44k", "bell-tone.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 2, 2e-3},
                      FormatCase{"Flac", "bell-tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000, 1, 2e-3},
                      FormatCase{"OggVorbis", "bell-tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 48000, 1, 0.02},
                      FormatCase{"FourChannelsFoldToTwo", "bell-tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 4,
                                 2e-3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipFileTest, ALongClipIsStreamedAndLoops) {
  ASSERT_TRUE(testing::WriteSoundFile(InFolder("theme.ogg"), *testing::SineTone(220, 10.5, 22050),
                                      SF_FORMAT_OGG | SF_FORMAT_VORBIS));
  ClipFileInfo info;
  std::string error;
  ASSERT_TRUE(ClipDecoder::ReadInfo(InFolder("theme.ogg"), info, error)) << error;
  // Guards the premise of the test: if the limit for streaming were raised past 10.5 seconds, this
  // would fail rather than let the test go on with a clip decoded whole.
  EXPECT_GT(info.Seconds(), AudioMixer::STREAM_ABOVE_SECONDS);
  Play("Theme", 10.5f, 0.8f, true);
  // Runs 1.5 seconds past the end of the clip, so the window from 10.6 to 11.9 lies wholly in the
  // second pass.
  StepSeconds(12);
  EXPECT_NEAR(capture.Rms(1, 10), 0.8 * FULL_SCALE_SINE_RMS, 0.02);
  EXPECT_NEAR(capture.Rms(10.6, 11.9), 0.8 * FULL_SCALE_SINE_RMS, 0.02) << "past the end it starts again";
  EXPECT_NEAR(capture.Frequency(1, 10), 220, 2);
}

TEST_F(ClipFileTest, AStreamReadsFarEnoughAheadAtAHighPitchAndHoldsItsPlace) {
  ASSERT_TRUE(testing::WriteSoundFile(InFolder("theme.flac"), *testing::SineTone(200, 11, 44100),
                                      SF_FORMAT_FLAC | SF_FORMAT_PCM_16));
  Play("Theme", 11, 0.7f, true);
  AudioSource& source = *world().Find("Speaker")->GetComponent<AudioSource>();
  // At pitch 2.5 a second of output uses up 2.5 seconds of the file, and 200 Hz is heard as 500
  // Hz. The three seconds that sound in this test take 7.5 of the 11, so the loop point is not
  // reached.
  source.SetPitch(2.5f);
  source.Play();
  StepSeconds(2);
  EXPECT_NEAR(capture.Frequency(0.2, 2), 500, 3);
  EXPECT_NEAR(capture.Rms(0.2, 2), 0.7 * FULL_SCALE_SINE_RMS, 2e-3) << "no gaps: the read-ahead kept up";
  // Game time stands still while the recording goes on, so the hold shows up as a second of
  // silence. The window opens at 2.05 to leave time for the fade.
  world().Clock().SetTimeScale(0);
  StepSeconds(1);
  EXPECT_EQ(capture.Peak(2.05, 3), 0.0f);
  world().Clock().SetTimeScale(1);
  StepSeconds(1);
  EXPECT_NEAR(capture.Frequency(3.1, 4), 500, 4) << "goes on after the hold";
}

TEST_F(ClipFileTest, MissingAndBrokenFilesAreAWarningAndSilence) {
  std::ofstream(InFolder("broken.wav")) << "RIFF\x10\0\0\0WAVEfmt this is not a sound";
  // Opening and closing the stream leaves a file of zero bytes: it is found, yet there is nothing
  // to decode.
  std::ofstream(InFolder("empty.ogg"));
  LoadScene("Room", [](World& w) {
    for (const char* name : {"Missing", "Broken", "Empty"})
      w.CreateObject(name).AddComponent<AudioSource>().SetClip(AudioClip::Create(name, 1));
  });
  StepSeconds(0.5);
  EXPECT_EQ(capture.Peak(0, 0.5), 0.0f);
  // Half a second covers many frames, so a warning repeated by the frame would push the count well
  // above three.
  EXPECT_EQ(LogCount("is silent"), 3u) << "one warning per clip, not per frame";
  EXPECT_TRUE(LogContains("Sound 'Missing' is silent: no file missing.wav"));
  std::string error;
  // Starts with the signature of an Ogg page and breaks off after eight bytes. The decoder has to
  // give null and a reason, not an empty clip.
  const std::uint8_t junk[] = {'O', 'g', 'g', 'S', 0, 2, 0, 0};
  EXPECT_EQ(ClipDecoder::DecodeMemory(junk, error), nullptr);
  EXPECT_FALSE(error.empty());
}

// The browser fetches a scene's music when it is first wanted: until the file is there the clip
// waits, silent and without a warning, then plays from its beginning (streamed, looping); a file
// that will not come is the usual warning.
TEST_F(ClipFileTest, AFileOnItsWayWaitsSilentAndPlaysFromItsStartOnceItIsThere) {
  std::vector<std::string> asked;
  bool coming = true;
  // The fetcher is handed the file's name without its extension and answers whether the file is on
  // its way. Here that is true of the theme alone, so the other clip goes straight to the warning.
  world().Get<AudioMixer>().SetFileFetcher([&](const std::string& stem) {
    asked.push_back(stem);
    return coming && stem == "theme";
  });
  LoadScene("Room", [](World& w) {
    for (auto [name, seconds] : {std::pair{"Theme", 10.5f}, std::pair{"Nowhere", 1.0f}}) {
      auto& s = w.CreateObject(name).AddComponent<AudioSource>();
      s.SetClip(AudioClip::Create(name, seconds));
      s.SetLoop(true);
      s.SetVolume(0.8f);
    }
  });
  StepSeconds(0.5);
  EXPECT_EQ(capture.Peak(0, 0.5), 0.0f);
  EXPECT_FALSE(LogContains("Sound 'Theme' is silent")) << "not a warning while it is coming";
  EXPECT_EQ(LogCount("Sound 'Nowhere' is silent"), 1u) << "a file that will not come is the usual warning";
  EXPECT_GT(std::count(asked.begin(), asked.end(), "theme"), 10) << "asked again each frame";

  // The file appears at second 0.5 of the recording, with the scene already running and nobody
  // calling Play again.
  ASSERT_TRUE(testing::WriteSoundFile(InFolder("theme.ogg"), *testing::SineTone(220, 10.5, 22050),
                                      SF_FORMAT_OGG | SF_FORMAT_VORBIS));
  // The first pass runs from 0.5 to 11.0, which is 0.5 + 10.5, and the recording ends at 12.5. The
  // window from 11.1 to 12.4 is therefore in the second pass.
  StepSeconds(12);
  EXPECT_NEAR(capture.Rms(0.6, 10), 0.8 * FULL_SCALE_SINE_RMS, 0.02) << "heard from the frame after it came";
  EXPECT_NEAR(capture.Frequency(0.6, 10), 220, 2);
  EXPECT_NEAR(capture.Rms(11.1, 12.4), 0.8 * FULL_SCALE_SINE_RMS, 0.02) << "streamed and looping from its own start";
  EXPECT_FALSE(LogContains("Sound 'Theme' is silent"));
}

}  // namespace
}  // namespace quillow

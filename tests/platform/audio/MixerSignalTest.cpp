// What the mixer puts out, measured in the signal: volume, mute, pause, time scale, pitch and
// loops of the sources, the group volumes and snapshots, ramps instead of clicks, and exactly the
// samples of the frames' time.
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "tests/support/AudioCapture.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// 1 / sqrt(2), the root mean square of a sine with amplitude 1; times the volume it gives the
// level to expect.
constexpr double FULL_SCALE_SINE_RMS = 0.70710678;

// Plays tones made in memory, with no sound files involved, and measures what reaches the sink.
// The recording starts with the world, so its seconds are those of the unscaled clock.
class MixerSignalTest : public testing::WorldFixture {
 protected:
  void SetUp() override { mixer().AddSink(capture); }
  AudioMixer& mixer() { return world().Get<AudioMixer>(); }

  // One source playing a tone from the first frame.
  AudioSource& Tone(float volume, double hertz = 440, double seconds = 2, int sampleRate = MIX_SAMPLE_RATE) {
    LoadScene("Tone", [=](World& w) {
      auto& s = w.CreateObject("Speaker").AddComponent<AudioSource>();
      s.SetClip(AudioClip::FromSamples("tone", testing::SineTone(hertz, seconds, sampleRate)));
      s.SetVolume(volume);
    });
    // The source is fetched from the loaded scene, so that a test can change it while it plays.
    return *world().Find("Speaker")->GetComponent<AudioSource>();
  }

  testing::AudioCapture capture;
};

TEST_F(MixerSignalTest, AToneAtHalfVolumeMixesAtHalfTheAmplitude) {
  Tone(0.5f);
  StepSeconds(1);
  // The windows in these tests open a little after a start or a change, since the mixer ramps the
  // volume over a few milliseconds and the ramp would spoil a steady measurement.
  EXPECT_NEAR(capture.Peak(0.1, 0.9), 0.5f, 1e-3f);
  EXPECT_NEAR(capture.Rms(0.1, 0.9), 0.5 * FULL_SCALE_SINE_RMS, 1e-3);
  EXPECT_NEAR(capture.Rms(0.1, 0.9, 1), 0.5 * FULL_SCALE_SINE_RMS, 1e-3) << "a mono clip sounds on both sides";
  EXPECT_NEAR(capture.Frequency(0.1, 0.9), 440, 3);
}

struct SilenceCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything; what they need
  // comes in as the world and the source.
  void (*set)(World&, AudioSource&);
  bool silent;
};
void PrintTo(const SilenceCase& c, std::ostream* os) { *os << c.name; }

class MixerSilenceTest : public MixerSignalTest, public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(MixerSilenceTest, StateOfTheSourceIsHeard) {
  // The clip lasts five seconds and the test one, so silence cannot come from the clip running
  // out.
  AudioSource& source = Tone(1.0f, 440, 5);
  StepSeconds(0.5);
  GetParam().set(world(), source);
  StepSeconds(0.5);
  // Exactly zero, not just quiet: 50 milliseconds after the change the fade has to be over.
  if (GetParam().silent) EXPECT_EQ(capture.Peak(0.55, 1.0), 0.0f);
  else EXPECT_GT(capture.Peak(0.55, 1.0), 0.9f);
}

// The pairs show what a new source does without being told: it follows game time, and it belongs
// to the sound effects group, so turning the music down leaves it audible. The sound that does not
// follow game time plays on at time scale 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, MixerSilenceTest,
    ::testing::Values(
        SilenceCase{"Muted", [](World&, AudioSource& s) { s.SetMute(true); }, true},
        SilenceCase{"VolumeZero", [](World&, AudioSource& s) { s.SetVolume(0); }, true},
        SilenceCase{"Paused", [](World&, AudioSource& s) { s.Pause(); }, true},
        SilenceCase{"Stopped", [](World&, AudioSource& s) { s.Stop(); }, true},
        SilenceCase{"GameTimeClipAtTimeScaleZero", [](World& w, AudioSource&) { w.Clock().SetTimeScale(0); }, true},
        SilenceCase{"RealTimeClipAtTimeScaleZero",
                    [](World& w, AudioSource& s) {
                      s.SetFollowsGameTime(false);
                      w.Clock().SetTimeScale(0);
                    },
                    false},
        SilenceCase{"MixerMuted", [](World& w, AudioSource&) { w.Get<AudioMixer>().SetMuted(true); }, true},
        SilenceCase{
            "GroupAtZero",
            [](World& w, AudioSource&) { w.Get<AudioMixer>().SetGroupVolume(AudioMixerGroup::SoundEffects, 0); }, true},
        SilenceCase{"OtherGroupAtZero",
                    [](World& w, AudioSource&) { w.Get<AudioMixer>().SetGroupVolume(AudioMixerGroup::Music, 0); },
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MixerSignalTest, AClipHeldAtTimeScaleZeroGoesOnFromWhereItStood) {
  // A rising ramp clip: its value tells where in the clip the mixer is.
  auto ramp = std::make_shared<ClipSamples>();
  // The value climbs from 0 to 1 over two seconds, so a place t seconds into the clip reads t / 2.
  for (int f = 0; f < MIX_SAMPLE_RATE * 2; ++f) ramp->samples.push_back(static_cast<float>(f) / (MIX_SAMPLE_RATE * 2));
  LoadScene("Ramp", [&](World& w) {
    w.CreateObject("Speaker").AddComponent<AudioSource>().SetClip(AudioClip::FromSamples("ramp", ramp));
  });
  StepSeconds(0.5);
  // After half a second this is about 0.25. With 0.1 seconds played after the hold it should be
  // about 0.30; had the clip run on through the held second, it would be about 0.80.
  const float before = capture.At(capture.Frames() - 1);
  world().Clock().SetTimeScale(0);
  StepSeconds(1);
  world().Clock().SetTimeScale(1);
  StepSeconds(0.1);
  // Resumed within a few milliseconds of where it stood, not a second later.
  EXPECT_NEAR(capture.At(capture.Frames() - 1), before + 0.1f / 2, 0.01f);
}

TEST_F(MixerSignalTest, PitchAndTheClipsOwnRateSetTheFrequency) {
  AudioSource& source = Tone(1.0f, 440, 4, 24000);  // a 24 kHz clip plays at its own speed
  StepSeconds(0.5);
  EXPECT_NEAR(capture.Frequency(0.1, 0.5), 440, 4);
  source.SetPitch(1.5f);
  source.Play();
  StepSeconds(0.5);
  // 440 * 1.5 = 660. The window begins 0.1 seconds after the change of pitch, so none of the old
  // tone is counted.
  EXPECT_NEAR(capture.Frequency(0.6, 1.0), 660, 5);
}

TEST_F(MixerSignalTest, ALoopingClipGoesOnPastItsEndAndAPlainOneStops) {
  // A clip of a quarter of a second, so one second of looping passes its end several times.
  AudioSource& source = Tone(0.75f, 440, 0.25);
  source.SetLoop(true);
  StepSeconds(1);
  EXPECT_NEAR(capture.Peak(0.8, 1.0), 0.75f, 1e-3f);
  source.SetLoop(false);
  // Plays from second 1.0 with the loop off. A quarter of a second later, at 1.25, the clip is
  // over at the latest, and the silence is measured from 1.35.
  source.Play();
  StepSeconds(1);
  EXPECT_EQ(capture.Peak(1.35, 2.0), 0.0f);
}

TEST_F(MixerSignalTest, NothingJumpsAtStartVolumeStepOrStop) {
  AudioSource& source = Tone(1.0f, 440, 5);
  StepSeconds(0.3);
  // The recording now has its three critical places: the start at 0, the volume step at 0.3 and
  // the stop at 0.6. The largest step is taken over the whole of it.
  source.SetVolume(0.2f);
  StepSeconds(0.3);
  source.Stop();
  StepSeconds(0.3);
  // A full-scale 440 Hz sine moves at most 2 pi 440 / 48000 = 0.058 per sample; a cut would jump
  // by up to 1.
  EXPECT_LT(capture.LargestStep(0, 0.9), 0.065f);
  EXPECT_EQ(capture.Peak(0.62, 0.9), 0.0f) << "the stop fades out within a few milliseconds";
}

TEST_F(MixerSignalTest, LoudSumsBendIntoFullScaleInsteadOfClipping) {
  Tone(1.0f);
  // Two equal tones in step add up to an amplitude of 2. The sum has to stay below 1 but near it,
  // and its steepest step, 2 * 0.058 = 0.115, explains the limit of 0.12.
  LoadScene("TwoTones", [](World& w) {
    for (const char* name : {"Left", "Right"})
      w.CreateObject(name).AddComponent<AudioSource>().SetClip(
          AudioClip::FromSamples("tone", testing::SineTone(440, 2)));
  });
  StepSeconds(0.5);
  const float peak = capture.Peak(0.1, 0.5);
  EXPECT_LT(peak, 1.0f);
  EXPECT_GT(peak, 0.95f);
  EXPECT_LT(capture.LargestStep(0.1, 0.5), 0.12f) << "bent, not cut flat";
}

TEST_F(MixerSignalTest, MusicWhoseRoomIsLeftFadesOutAtTheMusicsPaceAndEffectsStopAtOnce) {
  LoadScene("Hall", [](World& w) {
    auto& music = w.CreateObject("Music").AddComponent<AudioSource>();
    // The two tones lie far apart in pitch so that the measured frequency tells which of them is
    // still sounding.
    music.SetClip(AudioClip::FromSamples("tune", testing::SineTone(220, 5)));
    music.SetMixerGroup(AudioMixerGroup::Music);
    music.SetVolume(0.6f);
    auto& effect = w.CreateObject("Effect").AddComponent<AudioSource>();
    effect.SetClip(AudioClip::FromSamples("hum", testing::SineTone(3000, 5)));
    effect.SetVolume(0.2f);
  });
  StepSeconds(0.5);
  // The moment of leaving on the unscaled clock, which is also its place in the recording.
  const double left = world().Clock().UnscaledTime();
  LoadScene("Quiet", [](World&) {});
  StepSeconds(1);
  // The effect's 3 kHz is gone within milliseconds; the tune's 220 Hz falls in a straight line,
  // full scale in half a second: from 0.6 in 0.3 s.
  EXPECT_NEAR(capture.Frequency(left + 0.02, left + 0.2), 220, 10);
  // The fall is 2 per second, so after 0.15 seconds 0.6 - 0.3 = 0.3 is left, and after 0.3 seconds
  // nothing; the silence is checked from 0.32.
  EXPECT_NEAR(capture.Peak(left + 0.14, left + 0.16), 0.3f, 0.02f) << "half-way: half of 0.6";
  EXPECT_EQ(capture.Peak(left + 0.32, left + 1), 0.0f);
}

TEST_F(MixerSignalTest, EachFrameMixesExactlyTheSamplesOfItsTime) {
  // Frame lengths that do not hold a whole number of samples: 48000 / 61 is 786.9. Rounding each
  // frame to 787 would give 48007 samples after 61 frames instead of 48000, so the fraction has to
  // be carried from frame to frame.
  host().SetFrameSeconds(1.0f / 61);
  StepFrames(61);
  host().SetFrameSeconds(0.0173f);
  StepFrames(10);
  EXPECT_EQ(capture.Frames(), std::llround(world().Clock().UnscaledTime() * MIX_SAMPLE_RATE));
  EXPECT_EQ(mixer().FramesMixed(), capture.Frames());
}

TEST_F(MixerSignalTest, SnapshotsScaleTheirGroupAndBlendOverTheTransition) {
  AudioSource& source = Tone(1.0f, 440, 5);
  source.SetMixerGroup(AudioMixerGroup::Music);
  // The music group's factor is the 0.25: the source is put in that group and settles at this
  // level.
  mixer().AddSnapshot({"Paused", 1.0f, 0.25f, 1.0f});
  // An unknown name is refused, and the tone plays on unchanged until the real transition.
  EXPECT_FALSE(mixer().TransitionToSnapshot("NoSuchSnapshot", 1));
  StepSeconds(0.5);
  ASSERT_TRUE(mixer().TransitionToSnapshot("Paused", 1));
  // The transition runs from 0.5 to 1.5. At its middle, second 1.0, the factor is half-way between
  // 1 and 0.25, which is 0.625.
  StepSeconds(1.5);
  EXPECT_NEAR(capture.Peak(0.99, 1.01), 0.625f, 0.02f) << "half-way through the transition";
  EXPECT_NEAR(capture.Peak(1.6, 2.0), 0.25f, 1e-3f);
  EXPECT_EQ(mixer().CurrentSnapshot(), "Paused");
}

}  // namespace
}  // namespace quillow

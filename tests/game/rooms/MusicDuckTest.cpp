// A jingle steps the room's music down while it plays and lets it back up after, also when the
// room is left in the middle of it.
#include <gtest/gtest.h>

#include <memory>

#include "game/rooms/MusicDuck.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/Sound.h"
#include "tests/support/AudioCapture.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// The tests expect this very number as the peak heard, which relies on a tone that peaks at 1.
constexpr float MUSIC_VOLUME = 0.6f;
constexpr double JINGLE_SECONDS = 1.0;

class MusicDuckTest : public testing::WorldFixture {
 protected:
  void SetUp() override { world().Get<AudioMixer>().AddSink(capture); }

  // A room with a 220 Hz tune on the music group and a silent one-second jingle, so that what is
  // heard is the music alone.
  void BuildRoom(World& w, const char* scene) {
    auto& music = w.CreateObject("Music").AddComponent<AudioSource>();
    music.SetClip(AudioClip::FromSamples(std::string(scene) + " tune", testing::SineTone(220, 10)));
    music.SetMixerGroup(AudioMixerGroup::Music);
    music.SetVolume(MUSIC_VOLUME);
    GameObject& holder = w.CreateObject("Fanfare Sound");
    auto& source = holder.AddComponent<AudioSource>();
    // The jingle must wait for Play, or the music would already be down in the stretch measured
    // before it.
    source.SetPlayOnAwake(false);
    auto silence = std::make_shared<ClipSamples>();
    silence->samples.assign(static_cast<std::size_t>(JINGLE_SECONDS * MIX_SAMPLE_RATE), 0.0f);
    source.SetClip(AudioClip::FromSamples("jingle", silence));
    // Points into the room's own object, so it must not be used once another scene is loaded.
    jingle = &holder.AddComponent<Sound>();
    // The holder is found by name and has to exist by now.
    ASSERT_NE(MusicDuck::AddTo(w, "Fanfare Sound"), nullptr);
  }

  testing::AudioCapture capture;
  Sound* jingle = nullptr;
};

TEST_F(MusicDuckTest, TheMusicIsDownWhileTheJinglePlaysAndBackAfter) {
  LoadScene("Room", [&](World& w) { BuildRoom(w, "Room"); });
  StepSeconds(0.5);
  const double start = world().Clock().UnscaledTime();
  jingle->Play();
  StepSeconds(JINGLE_SECONDS + MusicDuck::UP_SECONDS + 0.5);
  EXPECT_NEAR(capture.Peak(0.1, start), MUSIC_VOLUME, 0.01f) << "before: as the room sets it";
  // The window runs from 0.3 to 0.9 seconds after the start, clear of the steps at both ends.
  EXPECT_NEAR(capture.Peak(start + 0.3, start + JINGLE_SECONDS - 0.1), MUSIC_VOLUME * MusicDuck::MUSIC_SHARE, 0.01f)
      << "during the jingle";
  // The window ends at UP_SECONDS + 1.4 after the start, just inside the UP_SECONDS + 1.5 that
  // were played.
  const double back = start + JINGLE_SECONDS + MusicDuck::UP_SECONDS + 0.1;
  EXPECT_NEAR(capture.Peak(back, back + 0.3), MUSIC_VOLUME, 0.01f) << "after it";
  // The tone itself changes by at most about 0.019 between samples at 44100 a second (2 * pi * 220
  // * 0.6 / 44100), so 0.05 leaves room for it but not for a sudden jump.
  EXPECT_LT(capture.LargestStep(start, back), 0.05f) << "no click where it steps";
}

TEST_F(MusicDuckTest, ARoomLeftDuringItsJingleLeavesTheNextRoomsMusicUp) {
  LoadScene("Room", [&](World& w) { BuildRoom(w, "Room"); });
  StepSeconds(0.5);
  jingle->Play();
  // Leaves with 0.7 seconds of the jingle still to play.
  StepSeconds(0.3);
  // This room has no MusicDuck of its own, so nothing in it would raise a level left down.
  LoadScene("Next", [](World& w) {
    auto& music = w.CreateObject("Music").AddComponent<AudioSource>();
    music.SetClip(AudioClip::FromSamples("next tune", testing::SineTone(220, 10)));
    music.SetMixerGroup(AudioMixerGroup::Music);
    music.SetVolume(MUSIC_VOLUME);
  });
  const double entered = world().Clock().UnscaledTime();
  StepSeconds(MusicDuck::UP_SECONDS + 1.0);
  // Measured after UP_SECONDS, since the music may still be rising on arrival.
  EXPECT_NEAR(capture.Peak(entered + MusicDuck::UP_SECONDS + 0.2, entered + MusicDuck::UP_SECONDS + 0.8), MUSIC_VOLUME,
              0.01f);
}

}  // namespace
}  // namespace quillow

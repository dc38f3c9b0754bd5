// The player's volumes on sounds and music: the 10-second split, fresh volumes scaled once, the
// engine room's extra factor, and the fade before a save loads.
#include <gtest/gtest.h>

#include "game/shell/MusicVolumeCorrector.h"
#include "platform/audio/AudioSource.h"
#include "platform/framework/Framework.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// Each test builds the same few sources through Scene, with different player volumes or another
// scene name, and then compares the sources' volumes after some frames.
class MusicVolumeTest : public testing::WorldFixture {
 protected:
  Framework& fw() { return world().Get<Framework>(); }

  // The clip's length is what makes a source music or an effect. The framework's sound is
  // optional, and its type follows the same limit of more than 10 seconds, so the two never
  // disagree.
  static AudioSource& Source(World& w, const std::string& name, float seconds, bool withSound, float volume = 1) {
    GameObject& object = w.CreateObject(name);
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(AudioClip::Create(name, seconds));
    source.SetVolume(volume);
    if (withSound) {
      auto& sound = object.AddComponent<Sound>();
      sound.relativeVolume = volume;
      sound.soundType = seconds > 10 ? SoundType::Music : SoundType::SoundEffect;
    }
    return source;
  }

  // The player's volumes are set before the scene loads, so the corrector starts with them. "Door"
  // at 10.0 s and "Theme" at 10.01 s sit on either side of the limit. "Theme" is set playing after
  // the first frame, so that the framework keeps writing its volume.
  MusicVolumeCorrector& Scene(const std::string& name, float sfx, float music) {
    fw().Options().EnsureLoaded().sfxVolume = sfx;
    fw().Options().EnsureLoaded().musicVolume = music;
    LoadScene(name, [](World& w) {
      Source(w, "Door", 10.0f, false);
      Source(w, "Theme", 10.01f, true, 0.5f);
      Source(w, "Birds", 60.0f, false, 0.8f);  // music without the framework's sound
      w.CreateObject("Silent").AddComponent<AudioSource>();
      w.CreateObject("MusicVolumeCorrector").AddComponent<MusicVolumeCorrector>();
    });
    StepFrames(1);
    for (const char* playing : {"Theme"}) world().Find(playing)->GetComponent<Sound>()->Play();
    return *world().FindObjectOfType<MusicVolumeCorrector>();
  }
  float Volume(const char* name) { return world().Find(name)->GetComponent<AudioSource>()->Volume(); }
};

TEST_F(MusicVolumeTest, ClipsOverTenSecondsAreMusicAndSourcesWithoutAClipAreNeither) {
  MusicVolumeCorrector& corrector = Scene("Room", 1, 1);
  ASSERT_EQ(corrector.soundObjs.size(), 1u);
  EXPECT_EQ(corrector.soundObjs[0]->GetGameObject().Name(), "Door");
  ASSERT_EQ(corrector.musicObjs.size(), 2u);
  EXPECT_EQ(corrector.musicObjs[0]->GetGameObject().Name(), "Theme");
  EXPECT_EQ(corrector.musicObjs[1]->GetGameObject().Name(), "Birds");
}

// "Theme" is reset to 0.5 in every frame and must be scaled every time, to 0.25. "Door" is set
// once, so its 1 becomes 0.8 and has to stay there; scaling it again would give 0.64 in the next
// frame.
TEST_F(MusicVolumeTest, FreshVolumesAreScaledOnceAndAVolumeNobodyResetsKeepsItsFactor) {
  Scene("Room", 0.8f, 0.5f);
  for (int frame = 0; frame < 30; ++frame) {
    StepFrames(1);
    EXPECT_FLOAT_EQ(Volume("Theme"), 0.25f) << "the framework sets 0.5 every frame: 0.5 x 0.5";
    EXPECT_FLOAT_EQ(Volume("Door"), 0.8f) << "frame " << frame << ": the factor does not compound";
  }
  EXPECT_FLOAT_EQ(Volume("Birds"), 0.8f) << "music needs the framework's sound to be corrected";
  // The player turns effects down: a source set afresh takes the new factor once.
  fw().Options().Data()->sfxVolume = 0.5f;
  world().Find("Door")->GetComponent<AudioSource>()->SetVolume(1.0f);
  // Three frames show that the new factor is also applied once: 1.0 x 0.5 stays 0.5 and does not
  // go on to 0.25.
  StepFrames(3);
  EXPECT_FLOAT_EQ(Volume("Door"), 0.5f);
}

TEST_F(MusicVolumeTest, MusicAtZeroIsMutedOnceAndAQuietSourceIsLeftAlone) {
  Scene("Room", 1, 0);
  StepFrames(1);
  AudioSource& theme = *world().Find("Theme")->GetComponent<AudioSource>();
  EXPECT_EQ(theme.Volume(), 0.0f);
  EXPECT_TRUE(theme.Mute());
  AudioSource& door = *world().Find("Door")->GetComponent<AudioSource>();
  // A volume this close to zero is below what the corrector acts on. The source keeps its value
  // and, unlike the music at volume 0, is not muted.
  door.SetVolume(0.005f);
  StepFrames(2);
  EXPECT_FLOAT_EQ(door.Volume(), 0.005f);
  EXPECT_FALSE(door.Mute());
}

// The extra factor depends on the scene's name and applies to music only: 0.5 x 1 x 0.6 = 0.3. Ten
// frames show that it does not build up either.
TEST_F(MusicVolumeTest, TheEngineRoomLowersMusicFurther) {
  Scene("EngineRoom", 1, 1);
  EXPECT_TRUE(LogContains("isInEngineRoom_VolumeAdjuster"));
  for (int frame = 0; frame < 10; ++frame) {
    StepFrames(1);
    EXPECT_NEAR(Volume("Theme"), 0.3f, 1e-6f) << "0.5 x 1 x 0.6 in every frame";
  }
  EXPECT_FLOAT_EQ(Volume("Door"), 1.0f) << "effects are not music";
  NewWorld(DefaultConfig());
  Scene("Study", 1, 1);
  EXPECT_TRUE(LogContains("is NOT InEngineRoom_VolumeAdjuster"));
}

TEST_F(MusicVolumeTest, MusicWithTheFrameworksSoundFadesOutBeforeASaveLoads) {
  Scene("Room", 1, 1);
  ASSERT_TRUE(fw().Saves().SaveGame(1));
  StepFrames(1);
  ASSERT_TRUE(fw().Saves().LoadGame(1));
  EXPECT_EQ(LogCount("onBeforeLoad"), 1u);
  // The fade is checked before the next frame is stepped, while the "Theme" of the old scene is
  // still there to be asked.
  EXPECT_TRUE(world().Find("Theme")->GetComponent<Sound>()->IsFadingOut());
  // The load rebuilds the room with a corrector of its own; the old one went with its scene and
  // took its subscriptions along: one more load notice, not two.
  StepFrames(1);
  ASSERT_EQ(world().FindObjectsOfType<MusicVolumeCorrector>().size(), 1u);
  // The event is raised by hand, without another load, so each corrector still subscribed adds
  // exactly one line to the count.
  fw().Events().BeforeLoad.Invoke();
  EXPECT_EQ(LogCount("onBeforeLoad"), 2u);
}

}  // namespace
}  // namespace quillow

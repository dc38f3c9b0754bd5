// Every clip the built-in scenes play, every room's tune and the menus' blips have a sound file
// in the folder the build made, so no scene of the game is silent by a missing file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/DemoSceneCatalog.h"
#include "game/shell/RoomMusicTracks.h"
#include "game/shell/SpokenLines.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipDecoder.h"
#include "platform/framework/Framework.h"
#include "platform/framework/SpeechSystem.h"
#include "platform/host/headless/HeadlessHost.h"
#include "tests/support/TempFolder.h"

namespace quillow::app {
namespace {

// The clip's file in the game's sound folder, or "" when there is none.
std::string FileOf(const std::string& folder, const std::string& clip) {
  for (const char* ext : {".wav", ".flac", ".ogg", ".oga"}) {
    const auto path = std::filesystem::path(folder) / (AudioMixer::FileStem(clip) + ext);
    if (std::filesystem::is_regular_file(path)) return path.string();
  }
  return "";
}

TEST(GameSoundsTest, EveryClipTheScenesPlayHasItsFile) {
  quillow::testing::TempFolder data;
  for (const auto& scene : DemoSceneCatalog()) {
    SCOPED_TRACE(scene.name);
    WorldConfig config;
    config.device.persistentDataPath = data.Path().string();
    HeadlessHost host(config);
    World& world = host.GetWorld();
    const std::string folder = world.Get<AudioMixer>().SoundFolder();
    world.RegisterScene(scene.name, scene.build);
    world.LoadSceneNow(scene.name);
    host.StepFrames(1);
    for (AudioSource* source : world.Get<AudioSystem>().AllSources()) {
      if (!source->GetClip() || source->GetClip()->Samples()) continue;
      const std::string& clip = source->GetClip()->Name();
      const std::string file = FileOf(folder, clip);
      ASSERT_FALSE(file.empty()) << "no file for '" << clip << "' in " << folder;
      ClipFileInfo info;
      std::string error;
      ASSERT_TRUE(ClipDecoder::ReadInfo(file, info, error)) << file << ": " << error;
      // The game thinks a clip lasts as long as it says; a longer file would be cut off.
      if (!source->Loop()) {
        EXPECT_LE(info.Seconds(), source->GetClip()->Length() + 1e-3) << clip;
      }
    }
  }
}

TEST(GameSoundsTest, EveryRoomsTuneIsAsLongAsTheTableSays) {
  HeadlessHost host;
  const std::string folder = host.GetWorld().Get<AudioMixer>().SoundFolder();
  for (const RoomMusicTrack& track : ROOM_MUSIC_TRACKS) {
    SCOPED_TRACE(track.scene);
    const std::string file = FileOf(folder, track.clip);
    ASSERT_FALSE(file.empty()) << track.clip;
    ClipFileInfo info;
    std::string error;
    ASSERT_TRUE(ClipDecoder::ReadInfo(file, info, error)) << error;
    EXPECT_NEAR(info.Seconds(), track.Seconds(), 1e-3);
    EXPECT_GT(info.Seconds(), AudioMixer::STREAM_ABOVE_SECONDS) << "music is told from effects by length";
  }
  for (const char* clip : {"Menu Open", "Menu Close", "Speech Murmur", "Thunder", "Shield Pickup", "Gate Open"})
    EXPECT_FALSE(FileOf(folder, clip).empty()) << clip;
}

// The browser cannot run espeak-ng: its build speaks SpokenLines ahead of time. Every line the
// shell's conversation speaks, in English and in Japanese, must be one of them (a line missing
// there is only a murmur in the browser).
TEST(GameSoundsTest, EveryLineTheShellSpeaksIsSpokenAheadForTheBrowser) {
  const auto shell = std::find_if(DemoSceneCatalog().begin(), DemoSceneCatalog().end(),
                                  [](const DemoScene& s) { return s.name == "shell"; });
  ASSERT_NE(shell, DemoSceneCatalog().end());
  const std::vector<SpokenLine> ahead = SpokenLines::All();
  for (const int language : {1, 10}) {
    SCOPED_TRACE("language " + std::to_string(language));
    quillow::testing::TempFolder data;
    WorldConfig config;
    config.device.persistentDataPath = data.Path().string();
    HeadlessHost host(config);
    World& world = host.GetWorld();
    Framework& framework = world.Get<Framework>();
    std::vector<std::string> spoken;
    auto heard = framework.Events().StartSpeech.Subscribe(
        [&](Character*, const std::string& text, int) { spoken.push_back(SpeechSystem::AloudText(text)); });
    world.RegisterScene(shell->name, shell->build);
    world.LoadSceneNow(shell->name);
    host.StepFrames(2);  // the start-up settings choose the language first
    framework.Options().SetLanguage(language);
    AutoplayDriver driver(host);
    ASSERT_TRUE(shell->autoplay(driver)) << driver.Failure();
    ASSERT_GE(spoken.size(), 2u) << "the captain greets and answers";
    for (const std::string& line : spoken) {
      const bool there = std::any_of(ahead.begin(), ahead.end(), [&](const SpokenLine& a) {
        return a.voice == SpeechSystem::VoiceFor(language) && a.text == line;
      });
      EXPECT_TRUE(there) << "\"" << line << "\" is not in SpokenLines";
    }
  }
}

}  // namespace
}  // namespace quillow::app

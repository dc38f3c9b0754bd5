// The puzzles' smaller moments are heard in the mix: the chase's shield drop and new checkpoint,
// the signal sheet's refreshes, the puzzle menus' buttons, an achievement earned the first time,
// the bug reporter's sending, sent and failed panels (while the reporter holds the game still).
// Music is turned down in the mixer, so what is measured is the moment's own sound; each moment
// is silent when the run is muted.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/AutoplayDriver.h"
#include "app/scenes/DemoScenes.h"
#include "game/achievements/AchievementHandler.h"
#include "game/bugreport/UsageExample.h"
#include "game/puzzles/buffer/chase/BufferStreamPlayer.h"
#include "game/puzzles/buffer/navigation/DaroRarazBufferNavigation.h"
#include "game/puzzles/buffer/signal/CrackleC.h"
#include "game/rooms/BufferStreamRoom.h"
#include "game/rooms/ChaseDemoScene.h"
#include "game/rooms/MenusDemoScene.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/host/headless/HeadlessHost.h"
#include "tests/support/AudioCapture.h"
#include "tests/support/WorldFixture.h"

namespace quillow::app {
namespace {

class PuzzleMomentSoundsTest : public quillow::testing::WorldFixture {
 protected:
  void Load(const DemoScene& scene, bool muted = false) {
    AudioMixer& mixer = world().Get<AudioMixer>();
    mixer.AddSink(capture);
    mixer.SetGroupVolume(AudioMixerGroup::Music, 0);
    mixer.SetMuted(muted);
    LoadScene(scene.name, scene.build);
    StepSeconds(0.5);
  }
  // The loudest sample over the seconds after the moment.
  float PeakAfter(const std::function<void()>& moment, double seconds = 0.4) {
    const double from = world().Clock().UnscaledTime();
    moment();
    StepSeconds(seconds);
    return capture.Peak(from, from + seconds);
  }
  float PeakOver(double seconds) {
    return PeakAfter([] {}, seconds);
  }
  quillow::testing::AudioCapture capture;
};

DaroRarazBufferNavigation& Navigation(World& world) { return *world.FindObjectOfType<DaroRarazBufferNavigation>(); }
// The reporter's message panel, shown as the reporter shows it, with the game held still.
void Show(World& world, Ref<GameObject> UsageExample::*panel) {
  world.Clock().SetTimeScale(0);
  (world.FindObjectOfType<UsageExample>(true)->*panel).Get()->SetActive(true);
}

struct Moment {
  const char* name;
  DemoScene (*scene)();
  std::function<void(HeadlessHost&)> happen;
  // Quiets what the room keeps sounding by itself, so the moment is heard over silence.
  std::function<void(World&)> hush = [](World&) {};
};

TEST_F(PuzzleMomentSoundsTest, EachMomentIsHeardOverSilenceAndNotWhenMuted) {
  const Moment moments[] = {
      {"chase: a shield dropped as bait", MakeChaseScene,
       [](HeadlessHost& h) {
         Navigation(h.GetWorld()).ShowShield();
         Navigation(h.GetWorld()).DropShield();
       }},
      {"the game's buffer room: a shield dropped as bait",
       [] {
         return DemoScene{"BufferStream", "", rooms::BufferStreamRoom::Build, {}};
       },
       [](HeadlessHost& h) {
         Navigation(h.GetWorld()).ShowShield();
         Navigation(h.GetWorld()).DropShield();
       },
       [](World& w) { w.FindObjectOfType<CrackleC>()->crackleSound = {}; }},
      {"chase: a new checkpoint", MakeChaseScene,
       [](HeadlessHost& h) {
         BufferStreamPlayer::Send(h.GetWorld(), "RegisterCheckpoint", ChaseDemoScene::CheckpointPosition(1));
       }},
      {"menus: a puzzle menu's button", MakeMenusScene,
       [](HeadlessHost& h) { AutoplayDriver(h).Click(MenusDemoScene::ButtonPoint(h.GetWorld(), "HarmonicaButton")); }},
      {"an achievement earned", MakeMenusScene,
       [](HeadlessHost&) { AchievementHandler::Instance()->SetAchievement("24_Shiny_new_Shield"); }},
      {"bug report: sending", MakeBugReportScene,
       [](HeadlessHost& h) { Show(h.GetWorld(), &UsageExample::inProgressUI); }},
      {"bug report: sent", MakeBugReportScene, [](HeadlessHost& h) { Show(h.GetWorld(), &UsageExample::successUI); }},
      {"bug report: failed", MakeBugReportScene, [](HeadlessHost& h) { Show(h.GetWorld(), &UsageExample::failureUI); }},
  };
  for (const Moment& moment : moments) {
    for (const bool muted : {false, true}) {
      SCOPED_TRACE(std::string(moment.name) + (muted ? ", muted" : ""));
      NewWorld();
      capture = {};
      Load(moment.scene(), muted);
      moment.hush(world());
      StepSeconds(0.1);
      EXPECT_EQ(PeakOver(0.3), 0.0f) << "quiet before the moment";
      const float peak = PeakAfter([&] { moment.happen(host()); });
      if (muted) EXPECT_EQ(peak, 0.0f);
      else EXPECT_GT(peak, 0.05f);
    }
  }
}

TEST_F(PuzzleMomentSoundsTest, TheSameCheckpointAgainAndAnAchievementEarnedBeforeStayQuiet) {
  Load(MakeChaseScene());
  auto checkpoint = [&](int index) {
    return PeakAfter(
        [&] { BufferStreamPlayer::Send(world(), "RegisterCheckpoint", ChaseDemoScene::CheckpointPosition(index)); },
        0.8);
  };
  EXPECT_GT(checkpoint(1), 0.05f);
  EXPECT_EQ(checkpoint(1), 0.0f) << "sent back to the checkpoint she has: no chime";
  EXPECT_GT(checkpoint(0), 0.05f);
  AchievementHandler& handler = *AchievementHandler::Instance();
  EXPECT_GT(PeakAfter([&] { handler.SetAchievement("24_Shiny_new_Shield"); }, 1.2), 0.05f);
  EXPECT_EQ(PeakAfter([&] { handler.SetAchievement("24_Shiny_new_Shield"); }, 1.2), 0.0f) << "earned already";
}

TEST_F(PuzzleMomentSoundsTest, TheSignalSheetCracklesFaintlyAtEveryRefreshAndLouderWhenTheLineReturns) {
  Load(MakeSignalScene());
  StepSeconds(8);
  const double start = 0.5;
  // Refreshes come 15 times a second: every 0.2 s stretch holds some.
  float quietest = 1, loudest = 0;
  for (double at = start; at + 0.2 <= start + 8; at += 0.2) {
    quietest = std::min(quietest, capture.Peak(at, at + 0.2));
    loudest = std::max(loudest, capture.Peak(at, at + 0.2));
  }
  EXPECT_GT(quietest, 0.005f);
  EXPECT_LT(quietest, 0.1f);
  EXPECT_GT(loudest, 3 * quietest) << "the line coming back is louder than a plain refresh";
}

}  // namespace
}  // namespace quillow::app

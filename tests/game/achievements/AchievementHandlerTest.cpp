/*
 * Drives the achievement handler through whole runs of a world against a scripted back-end, and
 * checks what gets reported, what stays in the preferences and what is logged. StartRun builds a
 * new world and loads a scene, then Trigger sends a request through the story's action list and
 * the tests read what the back-end recorded. Stored requests outlive a run, so some tests start
 * two: one to leave a request behind, one to see whether it goes out. StartRun comes before
 * Trigger, as it sets the pointers the helpers use.
 */
#include "game/achievements/AchievementHandler.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/achievements/AchievementTable.h"
#include "game/achievements/ActionCallGamecenter.h"
#include "game/achievements/ActionTriggerAchievement.h"
#include "platform/core/World.h"
#include "platform/device/PreferenceStore.h"
#include "platform/framework/ActionList.h"
#include "platform/services/playgames/AchievementsScreen.h"
#include "platform/services/playgames/Social.h"
#include "tests/support/InputDriver.h"
#include "tests/support/ScriptedPlayGamesBackend.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

using testing::ScriptedPlayGamesBackend;

// A name that is not in the table comes back unchanged, so a misspelt name gives no error here,
// just a record that matches no table entry.
std::string IdOf(const std::string& name) {
  for (const auto& entry : ACHIEVEMENT_TABLE)
    if (entry.name == name) return entry.id;
  return name;
}

// The defaults describe an achievement still open: not flagged as completed and at 0 percent.
AchievementRecord Record(const std::string& name, bool completed = false, double percent = 0) {
  return {IdOf(name), completed, percent};
}

class AchievementHandlerTest : public testing::WorldFixture {
 protected:
  // A fresh run of the game (the data folder, and so the preferences, stay): the back-end is
  // scripted, then the first scene with the handler loads and a few frames go by, enough for the
  // sign-in and the list load to come back.
  void StartRun(const std::function<void(ScriptedPlayGamesBackend&)>& script = {}, bool debugBuild = false) {
    // NewWorld takes the finished configuration, so the debug flag has to be set first.
    WorldConfig config = DefaultConfig();
    config.device.debugBuild = debugBuild;
    NewWorld(config);
    // The back-end is installed and scripted before the scene loads, because the handler signs in
    // on its own once it is there and must meet the scripted answers.
    backend = &ScriptedPlayGamesBackend::Install(world());
    if (script) script(*backend);
    LoadScene("Room", [this](World& w) {
      handler = &w.CreateObject("AchievementHandler").AddComponent<AchievementHandler>();
      story = &w.CreateObject("Story").AddComponent<ActionList>();
    });
    StepFrames(4);
  }

  // Runs "Set achievement" from a story sequence, as the framework does.
  void Trigger(const std::string& name) {
    // Without this a second Trigger would run the earlier actions again and their reports would be
    // counted too.
    story->actions.clear();
    story->Add<ActionTriggerAchievement>(name);
    story->Interact();
    StepFrames(3);
  }

  // The key ends in the achievement's own name, not in the identifier sent to the platform.
  int Preference(const std::string& name) { return world().Preferences().GetInt("reportAchievement_" + name); }

  // Set by StartRun and tied to the world it built; a pointer kept from an earlier run must not be
  // used after the next StartRun.
  ScriptedPlayGamesBackend* backend = nullptr;
  AchievementHandler* handler = nullptr;
  ActionList* story = nullptr;
  testing::InputDriver input{*this};
};

TEST_F(AchievementHandlerTest, ARequestWhileSignedOutIsRememberedAndReportedAfterTheNextSignIn) {
  StartRun([](ScriptedPlayGamesBackend& b) { b.signInAnswer = SignInStatus::NetworkError; });
  EXPECT_FALSE(AchievementHandler::AuthenticationWorked());

  Trigger("16_Be_kind");
  EXPECT_TRUE(LogContains("actionListAchievementTrigger: 16_Be_kind"));
  EXPECT_TRUE(LogContains("want to report Achievement 16_Be_kind"));
  EXPECT_EQ(Preference("16_Be_kind"), 1);
  EXPECT_TRUE(backend->reports.empty());

  // The next run signs in; the list shows the achievement not completed, so it goes out then.
  StartRun([](ScriptedPlayGamesBackend& b) { b.list = std::vector{Record("16_Be_kind"), Record("04_Mmmm_jam")}; });
  EXPECT_TRUE(AchievementHandler::AuthenticationWorked());
  EXPECT_TRUE(AchievementHandler::AchievementsLoaded());
  // Just one report: 04_Mmmm_jam is open in the list as well, but nobody asked for it.
  ASSERT_EQ(backend->reports.size(), 1u);
  EXPECT_EQ(backend->reports[0].first, IdOf("16_Be_kind"));
  EXPECT_EQ(backend->reports[0].second, 100.0);
  EXPECT_EQ(Preference("16_Be_kind"), 1) << "nothing ever resets a request";
}

TEST_F(AchievementHandlerTest, ACompletedRecordIsNeverReportedAgain) {
  const std::vector<std::string> names = {"03_Social_butterfly", "07_Spooky_surprise", "09_Captains_log",
                                          "12_Dragon_Spotting"};
  // The sign-in is cancelled, so all four requests are merely stored and the second run has to
  // decide about each.
  StartRun([](ScriptedPlayGamesBackend& b) { b.signInAnswer = SignInStatus::Canceled; });
  for (const auto& name : names) Trigger(name);

  StartRun([](ScriptedPlayGamesBackend& b) {
    b.list = std::vector{Record("03_Social_butterfly", false, 100.0),  // 100 %, not flagged
                         Record("07_Spooky_surprise", true, 0.0),      // flagged, 0 %
                         Record("09_Captains_log", false, 99.5),       // nearly there
                         Record("12_Dragon_Spotting")};
  });
  // Either sign of completion is enough to hold a report back: 100 percent without the flag, or
  // the flag at 0 percent. 99.5 without the flag is still open and goes out like 0.
  EXPECT_EQ(backend->ReportedIds(), (std::vector{IdOf("09_Captains_log"), IdOf("12_Dragon_Spotting")}));

  // Asked for again once the list is in: the completed ones are known by their identifiers.
  backend->reports.clear();
  // The world is the same but the recorded reports were cleared, so these two come from the new
  // requests: having been reported once in this run does not stop an open achievement from going
  // out again.
  for (const auto& name : names) Trigger(name);
  EXPECT_EQ(backend->ReportedIds(), (std::vector{IdOf("09_Captains_log"), IdOf("12_Dragon_Spotting")}));
}

TEST_F(AchievementHandlerTest, AnEmptyOrMissingListLeavesItUnloadedButNewRequestsStillGoOut) {
  struct Case {
    const char* what;
    std::optional<std::vector<AchievementRecord>> list;
  };
  const Case cases[] = {{"empty list", std::vector<AchievementRecord>{}}, {"no list", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written into the world that StartRun is about to replace; the kept data folder carries it
    // over, so the new handler finds it pending.
    world().Preferences().SetInt("reportAchievement_10_Robot_parts", 1);
    StartRun([&](ScriptedPlayGamesBackend& b) { b.list = c.list; });
    EXPECT_TRUE(AchievementHandler::AuthenticationWorked());
    EXPECT_FALSE(AchievementHandler::AchievementsLoaded());
    // An empty list is treated like no list at all: the optional stays unset rather than holding
    // an empty vector.
    EXPECT_FALSE(handler->theAchievements.has_value());
    EXPECT_TRUE(LogContains("Error: no achievements found"));
    EXPECT_TRUE(backend->reports.empty()) << "a pending request waits for a run with a list";

    // A request made while signed in does not wait for the list, unlike the pending one above.
    Trigger("22_Robot_rock");
    EXPECT_EQ(backend->ReportedIds(), std::vector{IdOf("22_Robot_rock")});
  }
}

TEST_F(AchievementHandlerTest, AFailedReportKeepsTheRequestForTheNextRun) {
  StartRun([](ScriptedPlayGamesBackend& b) {
    b.list = std::vector{Record("21_Full_steam_ahead")};
    b.reportsSucceed = false;
  });
  Trigger("21_Full_steam_ahead");
  // The back-end records the attempt even though it answers with a failure, and the handler does
  // not try again within these frames.
  EXPECT_EQ(backend->reports.size(), 1u);
  EXPECT_TRUE(LogContains("Failed to report achievement"));
  EXPECT_EQ(Preference("21_Full_steam_ahead"), 1);

  StartRun([](ScriptedPlayGamesBackend& b) { b.list = std::vector{Record("21_Full_steam_ahead")}; });
  EXPECT_EQ(backend->ReportedIds(), std::vector{IdOf("21_Full_steam_ahead")});
  // The log starts afresh with the new world, so the failure line of the first run cannot show up
  // here.
  EXPECT_FALSE(LogContains("Failed to report achievement"));
}

TEST_F(AchievementHandlerTest, NamesAreTranslatedAndUnknownOnesGoOutUnderTheirOwnName) {
  StartRun([](ScriptedPlayGamesBackend& b) { b.list = std::vector{Record("00_Find_the_Light_Sprites")}; });
  Trigger("25_Heros_Journey");
  Trigger("99_Not_in_the_table");
  Trigger("");
  EXPECT_EQ(backend->ReportedIds(), (std::vector<std::string>{IdOf("25_Heros_Journey"), "99_Not_in_the_table"}));
  EXPECT_FALSE(world().Preferences().HasKey("reportAchievement_")) << "the empty name stores nothing";
  // Whole messages are compared because LogContains would not do: the text is also the beginning
  // of the lines logged for the two names that did go out.
  const auto messages = world().Log().Messages();
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "want to report Achievement "), 0);
}

TEST_F(AchievementHandlerTest, ASecondHandlerRemovesItsOwnComponentAndTheFirstStaysInCharge) {
  StartRun([](ScriptedPlayGamesBackend& b) { b.list = std::vector{Record("16_Be_kind")}; });
  AchievementHandler* first = handler;
  GameObject* secondObject = nullptr;
  // The first handler outlives this scene change, while the story is created again so that Trigger
  // acts on one in the new scene.
  LoadScene("Garden", [&](World& w) {
    secondObject = &w.CreateObject("AchievementHandler (garden)");
    secondObject->AddComponent<AchievementHandler>();
    story = &w.CreateObject("Story").AddComponent<ActionList>();
  });
  StepFrames(3);
  EXPECT_EQ(AchievementHandler::Instance(), first);
  EXPECT_EQ(world().FindObjectsOfType<AchievementHandler>(), std::vector{first});
  EXPECT_NE(world().Find("AchievementHandler (garden)"), nullptr) << "only the component goes";
  // Still one sign-in and one list load, so the second handler went before it started any of its
  // own.
  EXPECT_EQ(backend->signIns, 1);
  EXPECT_EQ(backend->listLoads, 1);

  Trigger("16_Be_kind");
  EXPECT_EQ(backend->reports.size(), 1u);
}

TEST_F(AchievementHandlerTest, AHandlerThatGoesTakesTheInstanceWithIt) {
  StartRun();
  // The whole object goes, so the handler pointer must not be used from here on.
  world().Destroy(handler->GetGameObject());
  StepFrames(1);
  EXPECT_EQ(AchievementHandler::Instance(), nullptr);
  Trigger("16_Be_kind");
  EXPECT_TRUE(LogContains("actionListAchievementTrigger: 16_Be_kind"));
  EXPECT_FALSE(LogContains("want to report Achievement 16_Be_kind")) << "no handler: only the action's line";
}

TEST_F(AchievementHandlerTest, SignInIsAskedForOnceWhileAnAttemptIsUnderWay) {
  StartRun([](ScriptedPlayGamesBackend& b) { b.signInAnswer = SignInStatus::NetworkError; });
  ASSERT_EQ(backend->signIns, 1);
  backend->signInAnswer = SignInStatus::Success;
  backend->list = std::vector{Record("16_Be_kind")};
  world().Preferences().SetInt("reportAchievement_16_Be_kind", 1);
  // Three calls with no frame between them, and showing the screen while signed out also asks for
  // a sign-in. The count still goes from 1 to 2, not to 4.
  handler->DoLogin();
  handler->DoLogin();
  handler->ShowAchievementUI();
  StepFrames(4);
  EXPECT_EQ(backend->signIns, 2);
  EXPECT_EQ(backend->listLoads, 1);
  EXPECT_EQ(backend->reports.size(), 1u) << "one sign-in, one list, one report";
  handler->DoLogin();
  StepFrames(2);
  EXPECT_EQ(backend->signIns, 2) << "signed in: nothing more to do";
}

TEST_F(AchievementHandlerTest, SignInFailureIsLoggedInDebugBuildsOnly) {
  for (bool debug : {true, false}) {
    SCOPED_TRACE(debug ? "debug build" : "release build");
    StartRun([](ScriptedPlayGamesBackend& b) { b.signInAnswer = SignInStatus::NetworkError; }, debug);
    // Comparing with the flag checks both ways in one line: the message must be there in a debug
    // build and absent in a release build.
    EXPECT_EQ(LogContains("Failed to authenticate False ReachableViaLocalAreaNetwork"), debug);
    StartRun([](ScriptedPlayGamesBackend& b) { b.list = std::vector{Record("16_Be_kind")}; }, debug);
    EXPECT_EQ(LogContains("Authenticated, checking achievements"), debug);
  }
}

// The screen lists what the service knows; the local back-end's configuration names all 24.
TEST_F(AchievementHandlerTest, ShowAchievementUISignedOutSignsInAndShowsNothingUntilAskedAgain) {
  StartRun([](ScriptedPlayGamesBackend& b) { b.signInAnswer = SignInStatus::NetworkError; });
  PlayGamesConfig config;
  config.achievements = PlayGamesCatalogue();
  world().Get<Social>().Configure(config);
  // The new back-end counts from zero, so the single sign-in expected below is the one the action
  // asked for, not the failed one at the start.
  backend = &ScriptedPlayGamesBackend::Install(world());
  backend->list = std::vector{Record("16_Be_kind", true, 100.0), Record("04_Mmmm_jam")};

  story->actions.clear();
  story->Add<ActionCallGamecenter>();
  story->Interact();
  StepFrames(4);
  EXPECT_TRUE(LogContains("call Gamecenter"));
  EXPECT_EQ(backend->signIns, 1);
  EXPECT_TRUE(AchievementHandler::AuthenticationWorked());
  EXPECT_EQ(world().FindObjectOfType<AchievementsScreen>(), nullptr) << "signing in was all this time";

  story->Interact();
  StepFrames(3);
  AchievementsScreen* screen = world().FindObjectOfType<AchievementsScreen>();
  ASSERT_NE(screen, nullptr);
  // The back-end lists two records, yet the screen has a row for each configured achievement. Row
  // 14 is number 16 because the numbering skips two numbers before it.
  ASSERT_EQ(screen->entries.size(), 24u);
  EXPECT_EQ(screen->entries[14].title, "Be kind");
  EXPECT_TRUE(screen->entries[14].unlocked);
  EXPECT_FALSE(screen->entries[2].unlocked);
  EXPECT_EQ(world().Get<Social>().ActivePlatform(), "Google Play Games");

  input.TapKey("escape");
  StepFrames(1);
  EXPECT_EQ(world().FindObjectOfType<AchievementsScreen>(), nullptr);

  // Opened once more so that the click is tested on a screen of its own, apart from the escape
  // key.
  story->Interact();
  StepFrames(3);
  ASSERT_NE(world().FindObjectOfType<AchievementsScreen>(), nullptr);
  input.Click({100, 100});
  StepFrames(1);
  EXPECT_EQ(world().FindObjectOfType<AchievementsScreen>(), nullptr) << "a click closes it too";
}

TEST_F(AchievementHandlerTest, TheTableHas24NamesInOrderSharingOnePrefix) {
  StartRun();
  const auto& table = handler->AchievementNamesToPlatform;
  ASSERT_EQ(table.size(), 24u);
  EXPECT_EQ(table.front().first, "00_Find_the_Light_Sprites");
  EXPECT_EQ(table[14].first, "16_Be_kind");
  EXPECT_EQ(table.back().first, "25_Heros_Journey");
  std::vector<std::string> suffixes;
  for (const auto& [name, id] : table) {
    SCOPED_TRACE(name);
    EXPECT_EQ(id.size(), 18u);
    // The parameter is an unsigned char because std::isalnum is undefined for negative values,
    // which a plain char can hold.
    EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c); }));
    EXPECT_EQ(id.substr(0, 16), table.front().second.substr(0, 16));
    // Of the 18 characters the first 16 are shared, so the last two alone tell the identifiers
    // apart.
    suffixes.push_back(id.substr(16));
  }
  // std::unique finds only neighbouring repeats, hence the sort; it returns the end exactly when
  // no suffix occurs twice.
  std::sort(suffixes.begin(), suffixes.end());
  EXPECT_EQ(std::unique(suffixes.begin(), suffixes.end()), suffixes.end());
}

}  // namespace
}  // namespace quillow

/*
 * Runs the Play Games service on its state file on disk, through Social and PlayGamesPlatform.
 * StartRun replaces the world while the data folder stays, so a second call within a test acts as
 * a restart, and only what reached the file carries over. The helpers each make one request, step
 * one frame and hand back the answer. A run has to sign in before its list loads or a report
 * succeeds. Two tests write the file themselves to check how damaged lines are read.
 */
#include "platform/services/playgames/LocalPlayGamesBackend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/core/FileIO.h"
#include "platform/core/World.h"
#include "platform/services/playgames/PlayGamesPlatform.h"
#include "platform/services/playgames/Social.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

namespace fs = std::filesystem;

class PlayGamesLocalTest : public testing::WorldFixture {
 protected:
  // A fresh run on the same data folder with the local back-end and three achievements.
  void StartRun(bool online = true, bool refuse = false) {
    WorldConfig config = DefaultConfig();
    // Reachability goes into the config before the world is built, so an offline run is offline
    // from its first frame.
    config.device.internetReachable = online;
    NewWorld(config);
    PlayGamesConfig playGames;
    playGames.achievements = {
        {"CgkIlocal00000000A", "Alpha"}, {"CgkIlocal00000000B", "Beta"}, {"CgkIlocal00000000C", "Gamma"}};
    playGames.refuseSignIn = refuse;
    social().Configure(playGames);
  }
  Social& social() { return world().Get<Social>(); }

  SignInStatus SignIn() {
    std::optional<SignInStatus> status;
    PlayGamesPlatform::Instance().Authenticate([&](SignInStatus s) { status = s; });
    EXPECT_FALSE(status.has_value()) << "answers come in a later frame";
    StepFrames(1);
    // InternalError also stands for an answer that did not come within the one frame, so a test
    // that expects another status fails on it.
    return status.value_or(SignInStatus::InternalError);
  }
  std::optional<std::vector<AchievementRecord>> List() {
    // Tells a null reply from no reply at all: both leave the list empty, but only the first sets
    // this flag.
    bool answered = false;
    std::optional<std::vector<AchievementRecord>> list;
    social().LoadAchievements([&](const std::vector<AchievementRecord>* records) {
      answered = true;
      if (records) list = *records;
    });
    StepFrames(1);
    EXPECT_TRUE(answered);
    return list;
  }
  bool Report(const std::string& id) {
    std::optional<bool> ok;
    social().ReportProgress(id, 100.0, [&](bool success) { ok = success; });
    StepFrames(1);
    // No answer within the frame counts as a failed report.
    return ok.value_or(false);
  }
  static bool Unlocked(const std::vector<AchievementRecord>& list, const std::string& id) {
    // Needs both the completed flag and exactly 100 percent; an id that is not in the list counts
    // as locked.
    for (const auto& r : list)
      if (r.id == id) return r.completed && r.percentCompleted == 100.0;
    return false;
  }
};

TEST_F(PlayGamesLocalTest, UnlocksSurviveARestartInAServicesFolderAndNeverBesideTheSaves) {
  StartRun();
  ASSERT_EQ(SignIn(), SignInStatus::Success);
  EXPECT_TRUE(social().LocalUserAuthenticated());
  auto list = List();
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->size(), 3u);
  EXPECT_FALSE(Unlocked(*list, "CgkIlocal00000000B"));
  EXPECT_TRUE(Report("CgkIlocal00000000B"));
  EXPECT_FALSE(Report("CgkIunknown0000000")) << "the service knows only the game's achievements";

  // The second run starts signed out, since the sign-in is not kept, but it finds the unlock of B
  // in the file. A was never reported and stays locked, which shows that the unlock belongs to its
  // own id.
  StartRun();
  EXPECT_FALSE(social().LocalUserAuthenticated());
  EXPECT_FALSE(List().has_value()) << "signed out: no list";
  ASSERT_EQ(SignIn(), SignInStatus::Success);
  list = List();
  ASSERT_TRUE(list.has_value());
  EXPECT_TRUE(Unlocked(*list, "CgkIlocal00000000B"));
  EXPECT_FALSE(Unlocked(*list, "CgkIlocal00000000A"));

  const fs::path file = LocalPlayGamesBackend::StateFile(world());
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(file.parent_path().filename(), "services");
  EXPECT_EQ(file.parent_path().parent_path(), dataFolder().Path());
  // Looks at everything at the top level of the data folder, so a temporary or staging file left
  // there fails the test as well as a misplaced state file.
  for (const auto& entry : fs::directory_iterator(dataFolder().Path()))
    EXPECT_TRUE(entry.is_directory()) << entry.path() << " lies directly in the data folder";
}

TEST_F(PlayGamesLocalTest, AFileCutShortLosesOnlyTheLineThatWasCut) {
  StartRun();
  ASSERT_EQ(SignIn(), SignInStatus::Success);
  ASSERT_TRUE(Report("CgkIlocal00000000A"));
  ASSERT_TRUE(Report("CgkIlocal00000000C"));
  const fs::path file = LocalPlayGamesBackend::StateFile(world());
  const std::string whole = ReadWholeFile(file).value_or("");
  ASSERT_FALSE(whole.empty());
  // Dropping the last 12 characters damages the end of the file, where the record of C lies
  // because it was reported after A. The stream is a temporary, so it is flushed and closed at the
  // end of this statement, before the next run reads the file.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() - 12);

  StartRun();
  ASSERT_EQ(SignIn(), SignInStatus::Success);
  auto list = List();
  ASSERT_TRUE(list.has_value());
  EXPECT_TRUE(Unlocked(*list, "CgkIlocal00000000A")) << "the complete line before the cut still reads";
  EXPECT_FALSE(Unlocked(*list, "CgkIlocal00000000C"));
  EXPECT_TRUE(LogContains("unreadable line"));

  // Writing again keeps what was read and adds the new one.
  ASSERT_TRUE(Report("CgkIlocal00000000B"));
  list = List();
  EXPECT_TRUE(Unlocked(*list, "CgkIlocal00000000A"));
  EXPECT_TRUE(Unlocked(*list, "CgkIlocal00000000B"));
}

TEST_F(PlayGamesLocalTest, ALineWithAFieldOfTheWrongTypeIsSkippedWithAWarning) {
  const fs::path file = LocalPlayGamesBackend::StateFile(world());
  // No run has recorded anything yet in this test, so the folder has to be made by hand before the
  // stream can create the file.
  fs::create_directories(file.parent_path());
  const char* goodLine = R"({"id":"CgkIlocal00000000A","completed":true,"percentCompleted":100})";
  // Each entry is valid JSON, so it gets past the parser and fails only on a field's type or the
  // line's shape. The first three look like the header line but stand in second place. Those that
  // name B would unlock it if they were accepted.
  const char* badLines[] = {
      R"({"format":1})",
      R"({"format":null,"version":1})",
      R"({"format":"quillow-playgames-local","version":"one"})",
      R"({"id":7,"completed":true,"percentCompleted":100})",
      R"({"id":"CgkIlocal00000000B","completed":"yes","percentCompleted":100})",
      R"({"id":"CgkIlocal00000000B","completed":true,"percentCompleted":"100"})",
      R"({"id":"CgkIlocal00000000B","completed":true,"percentCompleted":[100]})",
      R"(["CgkIlocal00000000B",true,100])",
      R"("CgkIlocal00000000B")",
  };
  for (const char* bad : badLines) {
    SCOPED_TRACE(bad);
    // Truncating replaces the file of the previous case. The bad line sits between a good header
    // and a good record, so reading has to go on past it: one unreadable line, one record.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << R"({"format":"quillow-playgames-local","version":1})"
                                                            << "\n"
                                                            << bad << "\n"
                                                            << goodLine << "\n";
    LocalAchievementFile::Contents contents;
    // Reads the file directly first, for the exact counts, and then through a whole run below,
    // where the same line has to end in a warning and not in a failed sign-in.
    ASSERT_NO_THROW(contents = LocalAchievementFile(file, dataFolder().Path() / "staging").Read());
    EXPECT_EQ(contents.unreadableLines, 1);
    ASSERT_EQ(contents.records.size(), 1u);
    EXPECT_EQ(contents.records[0].id, "CgkIlocal00000000A");

    StartRun();
    ASSERT_EQ(SignIn(), SignInStatus::Success);
    auto list = List();
    ASSERT_TRUE(list.has_value());
    EXPECT_TRUE(Unlocked(*list, "CgkIlocal00000000A"));
    EXPECT_FALSE(Unlocked(*list, "CgkIlocal00000000B"));
    EXPECT_TRUE(LogContains("skipped 1 unreadable line"));
  }
}

TEST_F(PlayGamesLocalTest, SignInFailsOfflineOrWhenRefusedAndNothingIsRecorded) {
  struct Case {
    const char* what;
    bool online;
    bool refuse;
    SignInStatus status;
  };
  // The refused case is online, so its Canceled can come only from the refusal and not from the
  // network.
  const Case cases[] = {{"offline", false, false, SignInStatus::NetworkError},
                        {"refused", true, true, SignInStatus::Canceled}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartRun(c.online, c.refuse);
    EXPECT_EQ(SignIn(), c.status);
    EXPECT_FALSE(social().LocalUserAuthenticated());
    EXPECT_FALSE(List().has_value());
    EXPECT_FALSE(Report("CgkIlocal00000000A"));
    // The report just before this was turned down, and it must not have created the file either.
    EXPECT_FALSE(fs::exists(LocalPlayGamesBackend::StateFile(world())));
  }
  // Signed in, then the connection goes: reports fail until it is back.
  StartRun();
  ASSERT_EQ(SignIn(), SignInStatus::Success);
  // The world stays the same, so the sign-in made above still holds; the report after the
  // connection returns succeeds without another one.
  world().System().SetInternetReachable(false);
  EXPECT_FALSE(Report("CgkIlocal00000000A"));
  world().System().SetInternetReachable(true);
  EXPECT_TRUE(Report("CgkIlocal00000000A"));
}

}  // namespace
}  // namespace quillow

// The actions that guard the autosave, run by the framework's action-list runner on real files:
// the demo-autosave check, the copy of the autosave over the last save, and the room reset
// before a save game is restored.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "game/save/ActionCheckIfSavegameIsFromDemo.h"
#include "game/save/ActionOverwriteLastSaveWithAutosave.h"
#include "game/save/RoomResetBeforeLoading.h"
#include "platform/framework/SaveSerializer.h"
#include "tests/game/save/SaveTestSupport.h"

namespace quillow {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::RecordAction;
using testing::SetAge;
using testing::WriteText;

// Every case runs against the one log and trail of its fixture, so a loop over cases must clear
// both before each run or it would read the previous case's entries.
class AutosaveActions : public testing::SaveFixture {
 protected:
  std::string Autosave() const { return SavePath("Quillow_0.save"); }

  // Keeps the order in which the warnings were logged, which lets the demo check tell the general
  // message at index 0 from the specific one at index 1.
  std::vector<std::string> Warnings() {
    std::vector<std::string> out;
    for (const LogEntry& e : world().Log().Entries())
      if (e.type == LogType::Warning) out.push_back(e.message);
    return out;
  }
};

// The autosave text of a game whose players stand in the given scenes.
std::string AutosaveText(int currentPlayerID, const std::vector<PlayerData>& players, const std::string& tail = "") {
  SaveData data;
  data.mainData.currentPlayerID = currentPlayerID;
  data.playerData = players;
  // A save file is the serialized save data, the separator and the scene data. A tail replaces
  // only the part after the separator, so a case can spoil that half and leave the players
  // readable.
  return SaveSerializer::SerializeSaveData(data) + "||" +
         (tail.empty() ? SaveSerializer::SerializeSceneData(SceneData{"Study", {}}) : tail);
}

PlayerData In(int playerID, int sceneNumber, const std::string& sceneName) {
  return {playerID, sceneNumber, sceneName, {0, 0, 0}, {}};
}

// One autosave and what the check must make of it. Empty strings, not null pointers, stand for no
// expectation, because the test dereferences both pointers to look at their first character.
struct DemoCase {
  const char* label;
  std::optional<std::string> autosave;  // nothing: no autosave file
  bool playerSwitching;
  const char* outcome;       // "demo" or "full game"
  const char* warning;       // the second warning, after "Error reading file." ("" = no warnings)
  const char* examinedName;  // the scene name the check logs ("" = none logged)
};

// The two branches of the check lead to differently named recording actions, so the trail shows
// which one was taken. A missing or unreadable autosave also has to take the full-game branch; it
// must not stop the list.
TEST_F(AutosaveActions, TheDemoCheckTakesItsOutcomeFromTheCurrentPlayersSceneAndNeverFailsItsList) {
  // Scene name and number count together: Greenhouse1 is the demo's as scene 2 but not as scene 3.
  // The two switching rows share one text with current player 2. With switching off, the entry of
  // player 0 is examined although it stands second in the list, which gives "demo"; with switching
  // on, player 2's entry in Intro gives "full game".
  const DemoCase cases[] = {
      {"greenhouse as scene 2", AutosaveText(0, {In(0, 2, "Greenhouse1")}), false, "demo", "", "Greenhouse1"},
      {"greenhouse as scene 3", AutosaveText(0, {In(0, 3, "Greenhouse1")}), false, "full game", "", "Greenhouse1"},
      {"study as scene 1", AutosaveText(0, {In(0, 1, "Study")}), false, "demo", "", "Study"},
      {"study as scene 2", AutosaveText(0, {In(0, 2, "Study")}), false, "full game", "", "Study"},
      {"without switching the first player counts", AutosaveText(2, {In(2, 5, "Intro"), In(0, 2, "Greenhouse1")}),
       false, "demo", "", "Greenhouse1"},
      {"with switching the saved player counts", AutosaveText(2, {In(2, 5, "Intro"), In(0, 2, "Greenhouse1")}), true,
       "full game", "", "Intro"},
      {"no entry for the player", AutosaveText(1, {In(3, 2, "Greenhouse1")}), true, "full game", "", ""},
      {"garbage after the separator is not read", AutosaveText(0, {In(0, 1, "Study")}, "#!garbage{"), false, "demo", "",
       "Study"},
      {"no autosave", std::nullopt, false, "full game", "Could not find file", ""},
      {"no separator", std::string("{\"mainData\":{\"currentPlayerID\":0}}"), false, "full game", "No '||'", ""},
      {"garbage before the separator", std::string("#!garbage{||{}"), false, "full game", "parse", ""},
  };
  for (const DemoCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The row without an autosave writes nothing, so the file of the row before it has to go or
    // the check would read that one.
    fs::remove(Autosave());
    if (c.autosave) WriteText(Autosave(), *c.autosave);
    fw().Settings().allowPlayerSwitching = c.playerSwitching;
    world().Log().Clear();
    trail->clear();

    auto list = std::make_shared<ActionListAsset>("Check Demo Autosave");
    auto& check = list->Add<ActionCheckIfSavegameIsFromDemo>();
    // Targets are positions in the list counted from zero: the check itself is 0, "demo" is 1 and
    // "full game" is 2.
    check.ifTrue = ActionOutcome::SkipTo(1);
    check.ifFalse = ActionOutcome::SkipTo(2);
    // Without the stop the list would run on into the next action, and the trail would hold both
    // names.
    list->Add<RecordAction>(trail, "demo").after = ActionOutcome::Stop();
    list->Add<RecordAction>(trail, "full game");
    fw().ActionLists().Run(list);

    EXPECT_EQ(*trail, std::vector<std::string>{c.outcome});
    EXPECT_TRUE(LogContains("check if Autosave was made with the demo"));
    const std::vector<std::string> warnings = Warnings();
    // Tests the first character, which is the terminating zero for an empty string, so rows
    // without a warning go to the other branch.
    if (*c.warning) {
      ASSERT_EQ(warnings.size(), 2u);
      EXPECT_EQ(warnings[0], "Error reading file.");
      EXPECT_NE(warnings[1].find(c.warning), std::string::npos) << warnings[1];
      // After a read error the full-game branch is taken, yet the log must not claim that the
      // autosave was examined and found to be no demo.
      EXPECT_FALSE(LogContains("Autosave was NOT made with demo"));
    } else {
      EXPECT_TRUE(warnings.empty());
      EXPECT_TRUE(LogContains(std::string(c.outcome) == "demo" ? "Autosave was made with demo"
                                                               : "Autosave was NOT made with demo"));
    }
    // With an empty name the searched text shrinks to the bare prefix, so such a row demands that
    // no scene name was logged at all.
    EXPECT_EQ(LogContains("_data.autosave Scene Name: " + std::string(c.examinedName)), *c.examinedName != 0);
  }
}

TEST_F(AutosaveActions, TheDemoCheckLogsTheSceneItExamined) {
  WriteText(Autosave(), AutosaveText(0, {In(0, 2, "Greenhouse1")}));
  auto list = std::make_shared<ActionListAsset>("Check");
  list->Add<ActionCheckIfSavegameIsFromDemo>();
  fw().ActionLists().Run(list);
  EXPECT_TRUE(LogContains("_data.autosave Scene Name: Greenhouse1"));
  EXPECT_TRUE(LogContains("_data.autosave Scene number: 2"));

  // Built on its own, outside any list, since only its fixed description is looked at and it is
  // never run.
  const ActionCheckIfSavegameIsFromDemo check;
  EXPECT_EQ(check.category, ActionCategory::Custom);
  EXPECT_EQ(check.title, "Check if Autosave was made with the demo");
  EXPECT_TRUE(check.IsCheck());
}

// A file to lay out before the action runs. A smaller age means newer, so 100 beats 300. For a
// folder the content is ignored.
struct FileOnDisk {
  std::string name;
  std::string content;
  int secondsAgo;
  bool isFolder = false;
};

// The contents to compare may name just some of the files; the set of file names is compared
// separately against everything laid out.
struct OverwriteCase {
  const char* label;
  std::vector<FileOnDisk> files;
  std::vector<std::pair<std::string, std::string>> after;  // file and content afterwards
  const char* warning = "";                                // a warning the action writes ("" = none)
};

// The newest file decides, with output_log.txt and folders passed over. If that file is a save
// other than the autosave, it receives the autosave's text; otherwise nothing is copied.
TEST_F(AutosaveActions, TheAutosaveReplacesTheNewestSaveFileOnly) {
  using testing::SaveTextHolding;
  const std::string autosave = SaveTextHolding("autosave");
  const std::string save1 = SaveTextHolding("save 1");
  const std::string save2 = SaveTextHolding("save 2");
  const std::string save3 = SaveTextHolding("save 3");
  const std::string cutShort = autosave.substr(0, autosave.size() / 2);
  // In the first row the ages are 300, 100 and 200, so save 3 is the newest and is overwritten
  // while save 1 keeps its text. In the screenshot row the picture at 100 is newer than save 3 at
  // 200, so save 3 stays as it was. The binary row passes its length of 14 because the text
  // contains a zero byte that would otherwise end it.
  const OverwriteCase cases[] = {
      {"the newest file is a save",
       {{"Quillow_0.save", autosave, 300}, {"Quillow_3.save", save3, 100}, {"Quillow_1.save", save1, 200}},
       {{"Quillow_3.save", autosave}, {"Quillow_1.save", save1}, {"Quillow_0.save", autosave}}},
      {"the newest file is the autosave",
       {{"Quillow_3.save", save3, 300}, {"Quillow_0.save", autosave, 100}},
       {{"Quillow_3.save", save3}, {"Quillow_0.save", autosave}}},
      {"the newest file is a screenshot",
       {{"Quillow_0.save", autosave, 300}, {"Quillow_3.save", save3, 200}, {"Quillow_3.jpg", "picture", 100}},
       {{"Quillow_3.save", save3}, {"Quillow_3.jpg", "picture"}}},
      {"a newer output_log.txt is passed over",
       {{"Quillow_0.save", autosave, 300}, {"Quillow_3.save", save3, 200}, {"output_log.txt", "log", 10}},
       {{"Quillow_3.save", autosave}, {"output_log.txt", "log"}}},
      {"a newer folder is passed over",
       {{"Quillow_0.save", autosave, 300}, {"Quillow_2.save", save2, 200}, {"options", "", 10, true}},
       {{"Quillow_2.save", autosave}}},
      {"there is no autosave", {{"Quillow_3.save", save3, 100}}, {{"Quillow_3.save", save3}}},
      {"only output_log.txt", {{"output_log.txt", "log", 100}}, {{"output_log.txt", "log"}}},
      {"an empty folder", {}, {}},
      // An autosave that is no save must never replace the player's last save.
      {"an empty autosave",
       {{"Quillow_0.save", "", 300}, {"Quillow_3.save", save3, 100}},
       {{"Quillow_3.save", save3}, {"Quillow_0.save", ""}},
       "cannot be read as a save"},
      {"an autosave cut short",
       {{"Quillow_0.save", cutShort, 300}, {"Quillow_3.save", save3, 100}},
       {{"Quillow_3.save", save3}},
       "cannot be read as a save"},
      {"an autosave that is not a save",
       {{"Quillow_0.save", std::string("\x89PNG\0\x01||binary", 14), 300}, {"Quillow_3.save", save3, 100}},
       {{"Quillow_3.save", save3}},
       "cannot be read as a save"},
      {"a folder named like the autosave",
       {{"Quillow_0.save", "", 300, true}, {"Quillow_3.save", save3, 100}},
       {{"Quillow_3.save", save3}},
       "cannot be read as a save"},
  };
  for (const OverwriteCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Some rows create folders, so the entries are removed with their contents; the data folder
    // itself stays for the next row.
    for (const auto& entry : fs::directory_iterator(Data())) fs::remove_all(entry.path());
    for (const FileOnDisk& f : c.files) {
      if (f.isFolder) fs::create_directories(Data() / f.name);
      else WriteText(Data() / f.name, f.content);
      // Has to follow the writing, because writing a file sets its modification time to now.
      SetAge(Data() / f.name, f.secondsAgo);
    }
    trail->clear();
    world().Log().Clear();

    auto list = std::make_shared<ActionListAsset>("Safety Save");
    list->Add<ActionOverwriteLastSaveWithAutosave>();
    list->Add<RecordAction>(trail, "after");
    fw().ActionLists().Run(list);

    EXPECT_EQ(*trail, std::vector<std::string>{"after"}) << "the list goes on at once";
    EXPECT_TRUE(LogContains("Replace last with Autosave"));
    for (const auto& [name, content] : c.after) EXPECT_EQ(ReadText(Data() / name), content) << name;
    std::vector<std::string> expectedFiles;
    for (const FileOnDisk& f : c.files)
      if (!f.isFolder) expectedFiles.push_back(f.name);
    // Rows list their files in the order that tells the story, so the names are sorted before the
    // comparison. A temporary file left by the copy would show up as an extra name.
    std::sort(expectedFiles.begin(), expectedFiles.end());
    EXPECT_EQ(testing::FilesIn(Data()), expectedFiles) << "no file left behind in the save folder";
    const std::vector<std::string> warnings = Warnings();
    if (*c.warning) {
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    } else {
      EXPECT_TRUE(warnings.empty());
    }
  }
}

// A missing folder is answered with nothing and no exception. For an existing one the answer is
// the bare file name without its folder.
TEST_F(AutosaveActions, TheNewestFileOfAMissingFolderIsNothing) {
  EXPECT_EQ(ActionOverwriteLastSaveWithAutosave::NewestFileOfDirectory((Data() / "missing").string()), std::nullopt);
  WriteText(Data() / "Quillow_5.save", "x");
  EXPECT_EQ(ActionOverwriteLastSaveWithAutosave::NewestFileOfDirectory(Data().string()), "Quillow_5.save");
}

// Lets files grow to a few kilobytes only while it lives, the way a full disk stops a write.
class FileSizeLimit {
 public:
  // Going over the limit raises SIGXFSZ, whose default action ends the process. With the signal
  // ignored the write fails with an error, so this has to be in place before the limit drops.
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    // Only the soft limit is lowered. The hard limit keeps its value, so the destructor may raise
    // the soft one again without special rights.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  // Undoes the constructor in reverse order, so the signal stays ignored for as long as the low
  // limit holds.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = SIG_DFL;
};

// The last save must survive a copy that breaks off in the middle, so its old text may not be
// touched until the new one is completely written.
TEST_F(AutosaveActions, ACopyThatFailsPartWayLeavesTheLastSaveIntactAndStopsTheList) {
  // The payload alone is 65536 bytes, sixteen times the limit of 4096 set below, so the copy
  // cannot be finished.
  const std::string autosave = testing::SaveTextHolding(std::string(64 * 1024, 'A'));
  WriteText(Autosave(), autosave);
  SetAge(Autosave(), 300);
  const std::string own = testing::SaveTextHolding("save 3, the player's own");
  WriteText(Data() / "Quillow_3.save", own);
  SetAge(Data() / "Quillow_3.save", 100);

  auto list = std::make_shared<ActionListAsset>("Safety Save");
  list->Add<ActionOverwriteLastSaveWithAutosave>();
  list->Add<RecordAction>(trail, "after");
  {
    // The limit applies to the whole process and the autosave itself exceeds it, so it starts
    // after the files are laid out and ends with this block.
    FileSizeLimit limit(4096);
    fw().ActionLists().Run(list);
  }

  EXPECT_EQ(ReadText(Data() / "Quillow_3.save"), own);
  EXPECT_TRUE(trail->empty()) << "the runner stops the list at the failed action";
  // One single entry has to name both the action and the save it could not replace; two entries
  // with half of that each would not do.
  bool reported = false;
  for (const LogEntry& e : world().Log().Entries())
    reported |= e.type == LogType::Exception && e.message.find("Replace last with Autosave") != std::string::npos &&
                e.message.find("Quillow_3.save") != std::string::npos;
  EXPECT_TRUE(reported);
  // The exact list rules out a partial file in the save folder, and the recursive search after it
  // covers subfolders too.
  EXPECT_EQ(testing::FilesIn(Data()), (std::vector<std::string>{"Quillow_0.save", "Quillow_3.save"}));
  for (const auto& entry : fs::recursive_directory_iterator(Data()))
    EXPECT_FALSE(entry.path().extension() == ".tmp") << entry.path();

  // With room on the disk again the same action does its work.
  fw().ActionLists().Run(list);
  EXPECT_EQ(ReadText(Data() / "Quillow_3.save"), autosave);
  // The failed run recorded nothing, so the one entry comes from this second run.
  EXPECT_EQ(*trail, std::vector<std::string>{"after"});
}

class RoomReset : public testing::SaveFixture {
 protected:
  // Study carries the reset component and counts its builds, while Intro is empty, so in Intro
  // nothing listens for a load.
  void Register() {
    world().RegisterScene("Study", [this](World& w) {
      ++studyBuilds;
      w.CreateObject("RoomResetBeforeLoading").AddComponent<RoomResetBeforeLoading>();
    });
    world().RegisterScene("Intro", [](World&) {});
  }
  int studyBuilds = 0;
};

// The reset is expected even though the save's room is already the current one.
TEST_F(RoomReset, TheCurrentRoomIsBuiltAfreshWheneverASaveGameIsAboutToBeRestored) {
  Register();
  world().LoadSceneNow("Study");
  StepFrames(1);
  ASSERT_TRUE(fw().Saves().SaveGame(1));
  world().Log().Clear();

  ASSERT_TRUE(fw().Saves().LoadGame(1));
  StepFrames(2);
  EXPECT_EQ(LogCount("OnLoadingBefore Hook for reloading current scene"), 1u);
  // One build comes from the direct load and one from restoring the save; a third would mean that
  // the room was rebuilt twice for one load.
  EXPECT_EQ(studyBuilds, 2);
  EXPECT_EQ(world().ActiveSceneName(), "Study");

  // Once its room is gone it no longer listens.
  world().LoadSceneNow("Intro");
  world().Log().Clear();
  ASSERT_TRUE(fw().Saves().LoadGame(1));
  StepFrames(2);
  // The listener went away with the first Study. The Study built by this load does not answer for
  // that same load either.
  EXPECT_EQ(LogCount("OnLoadingBefore Hook for reloading current scene"), 0u);
  EXPECT_EQ(world().ActiveSceneName(), "Study");
}

}  // namespace
}  // namespace quillow

// The framework's own save and load, run through the game's two handlers as the overrider
// installs them: files on disk, options across runs, and the phone build that keeps the
// framework's handlers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/save/ActionOverwriteLastSaveWithAutosave.h"
#include "game/save/OptionsFileHandlerMediator.h"
#include "game/save/SaveFileHandlerMediator.h"
#include "game/save/SaveFileOverrider.h"
#include "platform/framework/OptionsData.h"
#include "tests/game/save/SaveTestSupport.h"

namespace quillow {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;

class RoundTrip : public testing::SaveFixture {
 protected:
  // The room the game saves in; it counts how often it has been built.
  void Enter() {
    LoadScene("Study", [this](World& w) {
      ++builds;
      w.CreateObject("SaveFileOverrider").AddComponent<SaveFileOverrider>();
      w.CreateObject("Desk");
    });
    StepFrames(1);
  }

  int builds = 0;
};

TEST_F(RoundTrip, TheFrameworkSavesAndLoadsThroughTheGamesHandlers) {
  Enter();
  ASSERT_NE(dynamic_cast<SaveFileHandlerMediator*>(&fw().Saves().SaveFileHandler()), nullptr);
  ASSERT_NE(dynamic_cast<OptionsFileHandlerMediator*>(&fw().Saves().OptionsFileHandler()), nullptr);

  fw().Variables().SetInt(7, 42);
  ASSERT_TRUE(fw().Saves().SaveGame(1));
  const auto text = ReadText(Data() / "Quillow_1.save");
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("||"), std::string::npos);
  EXPECT_TRUE(fw().Log().Contains("Saved the game to slot 1"));
  // The finished save stored the options (last save 1) under the profile's name.
  const auto stored = ReadText(Data() / "options" / "Tavo_Quillow_0");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(OptionsData::FromText(*stored)->lastSaveID, 1);

  fw().Variables().SetInt(7, 0);
  ASSERT_TRUE(fw().Saves().LoadGame(1));
  StepFrames(2);
  EXPECT_EQ(fw().Variables().GetInt(7), 42);
  EXPECT_TRUE(fw().Log().Contains("File read: " + SavePath("Quillow_1.save")));
  EXPECT_TRUE(fw().Log().Contains("Finished loading the save game in scene 'Study'"));
  EXPECT_EQ(builds, 2);

  // A new run finds the options and the save the last one left.
  NewWorld(ConfigFor(TargetPlatform::Desktop));
  builds = 0;
  Enter();
  ASSERT_NE(fw().Options().Data(), nullptr);
  EXPECT_EQ(fw().Options().Data()->lastSaveID, 1);
  EXPECT_TRUE(fw().Log().Contains("'Tavo_Quillow_0' loaded "));
  ASSERT_NE(fw().Saves().FindSaveFile(1), nullptr);
  EXPECT_EQ(fw().Saves().FindSaveFile(1)->label, "Save 1");
  ASSERT_TRUE(fw().Saves().LoadGame(1));
  StepFrames(2);
  EXPECT_EQ(fw().Variables().GetInt(7), 42);
}

TEST_F(RoundTrip, AnAsynchronousLoadArrivesThroughTheMediatorsCallback) {
  Enter();
  fw().Variables().SetString(3, "lamp lit");
  ASSERT_TRUE(fw().Saves().SaveGame(2));
  fw().Variables().SetString(3, "");
  SaveFileHandlerMediator::IsAsync() = true;
  ASSERT_TRUE(fw().Saves().LoadGame(2));
  StepFrames(2);
  EXPECT_EQ(fw().Variables().GetString(3), "lamp lit");
}

TEST_F(RoundTrip, ADeletedSaveIsGoneFromDiskAndList) {
  Enter();
  ASSERT_TRUE(fw().Saves().SaveGame(0));
  ASSERT_TRUE(fw().Saves().SaveGame(4));
  ASSERT_TRUE(fw().Saves().DeleteSave(4));
  EXPECT_FALSE(fs::exists(Data() / "Quillow_4.save"));
  EXPECT_EQ(fw().Saves().FindSaveFile(4), nullptr);
  ASSERT_NE(fw().Saves().FindSaveFile(0), nullptr);
  EXPECT_EQ(fw().Saves().FindSaveFile(0)->label, "Autosave");
}

TEST_F(RoundTrip, TheSaveJustWrittenStaysTheNewestFileForTheSafetyCopy) {
  Enter();
  fw().Variables().SetInt(1, 10);
  ASSERT_TRUE(fw().Saves().SaveGame(0));
  fw().Saves().GatherSaveFiles();  // the list waits for the autosave's background write
  testing::SetAge(Data() / "Quillow_0.save", 60);
  fw().Variables().SetInt(1, 30);
  ASSERT_TRUE(fw().Saves().SaveGame(3));  // the options (last save 3) are stored after the save file

  auto list = std::make_shared<ActionListAsset>("Safety Save");
  list->Add<ActionOverwriteLastSaveWithAutosave>();
  fw().ActionLists().Run(list);
  EXPECT_EQ(ReadText(Data() / "Quillow_3.save"), ReadText(Data() / "Quillow_0.save"));
}

// Autosaves are written in the background and reported at the start of the next frame.
class BackgroundAutosave : public RoundTrip {
 protected:
  void SetUp() override {
    Enter();
    finished = fw().Events().FinishSaving.Subscribe([this](int saveID, bool written) {
      reports.push_back({saveID, written});
    });
  }
  SaveFileHandlerMediator& mediator() { return dynamic_cast<SaveFileHandlerMediator&>(fw().Saves().SaveFileHandler()); }

  std::vector<std::pair<int, bool>> reports;
  Subscription finished;
};

TEST_F(BackgroundAutosave, IsReportedInTheNextFrameOnceItIsOnDisk) {
  fw().Variables().SetInt(7, 42);
  const std::string text = fw().Saves().CreateSaveText();
  ASSERT_TRUE(fw().Saves().SaveGame(0));
  EXPECT_TRUE(reports.empty());  // nothing reported inside the save's own call
  mediator().SettleBackgroundWrites();
  EXPECT_EQ(ReadText(Data() / "Quillow_0.save"), text);
  EXPECT_EQ(reports, (std::vector<std::pair<int, bool>>{{0, true}}));
  EXPECT_EQ(fw().Options().EnsureLoaded().lastSaveID, 0);

  // Left to the frames, the report comes at the start of the next frame, once.
  fw().Variables().SetInt(7, 43);
  ASSERT_TRUE(fw().Saves().SaveGame(0));
  StepFrames(1);
  EXPECT_EQ(reports, (std::vector<std::pair<int, bool>>{{0, true}, {0, true}}));
  EXPECT_FALSE(mediator().HasBackgroundWrites());
}

TEST_F(BackgroundAutosave, ALoadInTheSameFrameReadsTheSaveJustAsked) {
  fw().Variables().SetInt(7, 42);
  ASSERT_TRUE(fw().Saves().SaveGame(0));
  fw().Variables().SetInt(7, 0);
  ASSERT_TRUE(fw().Saves().LoadGame(0));  // its list waits for the write
  StepFrames(2);
  EXPECT_EQ(fw().Variables().GetInt(7), 42);
  EXPECT_EQ(reports, (std::vector<std::pair<int, bool>>{{0, true}}));
}

TEST_F(BackgroundAutosave, SavesInARowAreWrittenAndReportedInTheOrderAsked) {
  std::vector<std::string> texts;
  for (int value : {1, 2, 3}) {
    fw().Variables().SetInt(7, value);
    texts.push_back(fw().Saves().CreateSaveText());
    ASSERT_TRUE(fw().Saves().SaveGame(0));
  }
  // A numbered save is written in its call, after the autosaves asked before it.
  ASSERT_TRUE(fw().Saves().SaveGame(3));
  EXPECT_EQ(reports, (std::vector<std::pair<int, bool>>{{0, true}, {0, true}, {0, true}, {3, true}}));
  EXPECT_EQ(ReadText(Data() / "Quillow_0.save"), texts.back());
  EXPECT_EQ(fw().Options().EnsureLoaded().lastSaveID, 3);
  // The last autosave's text again is a real save: the file held an older one until just now.
  fw().Variables().SetInt(7, 1);
  ASSERT_TRUE(fw().Saves().SaveGame(0));
  mediator().SettleBackgroundWrites();
  EXPECT_EQ(ReadText(Data() / "Quillow_0.save"), texts.front());
}

TEST_F(BackgroundAutosave, AFailedWriteIsReportedAsFailedWithItsReason) {
  // A folder where the autosave's file belongs: the write cannot happen.
  fs::create_directories(Data() / "Quillow_0.save");
  ASSERT_TRUE(fw().Saves().SaveGame(0));  // the answer comes later
  mediator().SettleBackgroundWrites();
  EXPECT_EQ(reports, (std::vector<std::pair<int, bool>>{{0, false}}));
  EXPECT_TRUE(world().Log().Contains("Could not save " + SavePath("Quillow_0.save") + ": "));
  EXPECT_TRUE(fw().Log().Contains("Saving to slot 0 failed"));
  EXPECT_FALSE(fw().Log().Contains("Saved the game to slot 0"));
  // A failed save is no repeat: once the file can be written, the same text is written.
  fs::remove_all(Data() / "Quillow_0.save");
  ASSERT_TRUE(fw().Saves().SaveGame(0));
  mediator().SettleBackgroundWrites();
  EXPECT_EQ(reports.back(), (std::pair<int, bool>{0, true}));
  EXPECT_TRUE(fs::is_regular_file(Data() / "Quillow_0.save"));
}

TEST_F(BackgroundAutosave, AWorldEndedWithAWritePendingLeavesTheFileWhole) {
  // A long text, so the write is likely still going when the world ends.
  for (int id = 100; id < 5100; ++id) fw().Variables().SetString(id, std::string(64, 'x'));
  const std::string text = fw().Saves().CreateSaveText();
  ASSERT_TRUE(fw().Saves().SaveGame(0));
  EXPECT_TRUE(mediator().HasBackgroundWrites());  // written or not, it has not been reported
  finished = Subscription();
  NewWorld(ConfigFor(TargetPlatform::Desktop));
  EXPECT_EQ(ReadText(Data() / "Quillow_0.save"), text);
  const fs::path staging = Data() / "staging";
  EXPECT_TRUE(!fs::exists(staging) || fs::is_empty(staging));
}

TEST_F(RoundTrip, TheOverriderAnnouncesItselfOncePerRunAndThePhoneKeepsTheFrameworksHandlers) {
  NewWorld(ConfigFor(TargetPlatform::Android));
  Enter();
  Enter();
  EXPECT_EQ(LogCount("initializing SaveFileOverrider"), 1u);
  EXPECT_TRUE(SaveFileOverrider::initialized());
  EXPECT_EQ(dynamic_cast<SaveFileHandlerMediator*>(&fw().Saves().SaveFileHandler()), nullptr);
  EXPECT_EQ(dynamic_cast<OptionsFileHandlerMediator*>(&fw().Saves().OptionsFileHandler()), nullptr);
  // The framework's own handler keeps the same folder and names.
  ASSERT_TRUE(fw().Saves().SaveGame(0));
  fw().Saves().GatherSaveFiles();  // the list waits for the autosave's background write
  EXPECT_TRUE(fs::exists(Data() / "Quillow_0.save"));
}

}  // namespace
}  // namespace quillow

// The framework's own save and load, run through the game's two handlers as the overrider
// installs them: files on disk, options across runs, and the phone build that keeps the
// framework's handlers.
#include <gtest/gtest.h>

#include <string>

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
  testing::SetAge(Data() / "Quillow_0.save", 60);
  fw().Variables().SetInt(1, 30);
  ASSERT_TRUE(fw().Saves().SaveGame(3));  // the options (last save 3) are stored after the save file

  auto list = std::make_shared<ActionListAsset>("Safety Save");
  list->Add<ActionOverwriteLastSaveWithAutosave>();
  fw().ActionLists().Run(list);
  EXPECT_EQ(ReadText(Data() / "Quillow_3.save"), ReadText(Data() / "Quillow_0.save"));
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
  EXPECT_TRUE(fs::exists(Data() / "Quillow_0.save"));
}

}  // namespace
}  // namespace quillow

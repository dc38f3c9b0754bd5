// The save system's file names and imports: names follow the settings and never lead elsewhere.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Texture.h"
#include "tests/platform/framework/SaveSystemTestSupport.h"

namespace quillow {
namespace {

using testing::FilesUnder;
using testing::SaveSystemTest;
using testing::WriteText;
namespace fs = std::filesystem;

// Checks how file names come from the prefix, slot and profile, and that no name leads out of the
// folder it belongs to. The tests set the prefix in the settings, or pass a product and a prefix
// to GatherImportFiles, and compare what is written or found on disk. An import goes in two steps:
// GatherImportFiles lists the saves in a folder beside the data folder, and ImportGame takes the
// variables of one listed file into the running game. Tests that create such a neighbouring folder
// outside Data() remove it themselves at the end.
TEST_F(SaveSystemTest, SaveFileNamesFollowPrefixSlotAndProfile) {
  struct Case {
    bool profiles;
    std::string prefix;
    int saveID;
    int profile;
    std::string name;
  };
  // The profile is part of the name only while profiles are on: slot 7 with profile 3 and profiles
  // off gives Quillow_7.save. With them on, slot 2 of profile 1 gives Quillow_2_1.save, and a
  // profile of -1 comes out as 0.
  for (const Case& c :
       {Case{false, "Quillow", 0, -1, "Quillow_0.save"}, Case{false, "Quillow", 7, 3, "Quillow_7.save"},
        Case{true, "Quillow", 2, 1, "Quillow_2_1.save"}, Case{true, "Quillow", 2, -1, "Quillow_2_0.save"},
        Case{false, "Other Game", 1, -1, "Other Game_1.save"}}) {
    fw().Settings().useProfiles = c.profiles;
    fw().Settings().saveFileName = c.prefix;
    EXPECT_EQ(fw().Saves().GetSaveFilename(c.saveID, c.profile), c.name);
    EXPECT_EQ(fw().Saves().GetSavePath(c.saveID, c.profile), (Data() / c.name).string());
  }
}

TEST_F(SaveSystemTest, ASaveFileNameNeverLeadsOutOfTheDataFolder) {
  // Two levels below Data(), so that a name climbing out still lands where the test looks:
  // "x/../../../Escaped" would end up directly in Data().
  const fs::path saves = Data() / "home" / "Quillow";
  const char* prefixes[] = {"../Escaped", "x/../../../Escaped", "sub/Quillow", "/tmp/Quillow", "back\\slash", ".."};
  for (const char* prefix : prefixes) {
    SCOPED_TRACE(prefix);
    // The counts of exactly one below hold only if nothing is left from the previous prefix.
    fs::remove_all(Data() / "home");
    WorldConfig config = DefaultConfig();
    config.device.persistentDataPath = saves.string();
    NewWorld(config);
    BuildGame();
    fw().Settings().saveFileName = prefix;
    fw().Settings().takeSaveScreenshots = true;
    fw().Saves().SetScreenshotSource([] { return std::make_shared<Texture>(4, 4); });

    EXPECT_TRUE(fw().Saves().SaveGame(1));
    // The save and its picture lie directly in the data folder, the options in their own folder.
    int saveFiles = 0, pictures = 0;
    for (const std::string& name : FilesUnder(Data())) {
      // rfind with position 0 can match only at the start, so this asks whether the name begins
      // with the folder.
      EXPECT_EQ(name.rfind("home/Quillow/", 0), 0u) << name << " lies outside the data folder";
      const fs::path path(name);
      if (path.parent_path() == "home/Quillow") {
        saveFiles += path.extension() == ".save";
        pictures += path.extension() == ".jpg";
        EXPECT_TRUE(path.extension() == ".save" || path.extension() == ".jpg") << name;
      }
    }
    // An exact count also catches a save that went beyond Data(), as "/tmp/Quillow" could: the
    // walk above would not see it, and the count would stay 0.
    EXPECT_EQ(saveFiles, 1);
    EXPECT_EQ(pictures, 1);

    // The save is found under the name it was written with, and loads.
    const SaveFile* found = fw().Saves().FindSaveFile(1);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(fs::path(found->fileName).parent_path(), saves);
    EXPECT_EQ(fs::path(found->screenshotFilename).parent_path(), saves);
    player->GetTransform().SetPosition({0, 0, 0});
    ASSERT_TRUE(fw().Saves().LoadGame(1));
    StepFrames(1);
    EXPECT_EQ(player->Position(), Vector3(3, 0, 4));
    // Deleting must find the file under the same name as saving and loading did.
    EXPECT_TRUE(fw().Saves().DeleteSave(1));
  }
}

TEST_F(SaveSystemTest, AnImportBringsTheOtherProductsVariablesInAndKeepsOurOwn) {
  // The folder of the other product must be a neighbour of the data folder. Building its name from
  // ours keeps it apart from the folders of other tests.
  const fs::path other = Data().parent_path() / ("Demo of " + Data().filename().string());
  fs::create_directories(other);
  SaveData demo;
  demo.mainData.globalVariables = {{4, true}, {5, 12}};
  WriteText(other / "Demo_0.save", SaveSerializer::JoinFile(demo, {"Study", {}}));

  fw().Variables().SetBool(4, false);        // the demo's answer wins
  fw().Variables().SetString(9, "our own");  // the demo never had it
  // An ID of -1 asks for no check of a variable, so each save that matches the prefix is listed.
  auto found = fw().Saves().GatherImportFiles(-1, other.filename().string(), "Demo");
  ASSERT_TRUE(found);
  ASSERT_EQ(found->size(), 1u);
  ASSERT_TRUE(fw().Saves().ImportGame((*found)[0]));

  EXPECT_TRUE(fw().Variables().GetBool(4));
  EXPECT_EQ(fw().Variables().GetInt(5), 12);
  // An import merges: IDs in the file overwrite ours, as 4 does, and IDs it lacks keep their
  // value. A load that replaced the whole set would lose variable 9.
  EXPECT_EQ(fw().Variables().GetString(9), "our own");
  fs::remove_all(other);
}

TEST_F(SaveSystemTest, ImportNamesNeverLeadOutOfTheOtherProductsFolder) {
  // Ours in .../games/Quillow, the other product's beside it; saves that only a name leading
  // elsewhere could reach lie above, in ours, and in a folder far off.
  const fs::path games = Data() / "games";
  WorldConfig config = DefaultConfig();
  config.device.persistentDataPath = (games / "Quillow").string();
  NewWorld(config);
  // The contents can be empty because these files are looked up by name, and no variable is
  // checked.
  const std::string save = SaveSerializer::JoinFile(SaveData{}, {"Study", {}});
  fs::create_directories(games / "Tavo Demo");
  fs::create_directories(Data() / "far");
  WriteText(games / "Tavo Demo" / "Demo_1.save", save);
  WriteText(games / "Quillow" / "Demo_2.save", save);
  WriteText(Data() / "Demo_3.save", save);
  WriteText(Data() / "far" / "Demo_4.save", save);

  struct Case {
    std::string product;
    std::string prefix;
    std::vector<int> found;
  };
  // Each folder holds a different slot number, so a wrong ID tells which place was reached: 2 for
  // our own folder, 3 for the one above, 4 for the one far off.
  const Case cases[] = {
      {"Tavo Demo", "Demo", {1}},
      {"..", "Demo", {}},
      {"../..", "Demo", {}},
      {"Tavo Demo/../Quillow", "Demo", {}},
      {(Data() / "far").string(), "Demo", {}},
      {"Tavo Demo", "../Quillow/Demo", {}},
      {"Tavo Demo", "../../Demo", {}},
  };
  for (const Case& c : cases) {
    auto listed = fw().Saves().GatherImportFiles(-1, c.product, c.prefix);
    // A name that leads elsewhere still yields a list, an empty one. No list at all is the answer
    // to an empty product or prefix.
    ASSERT_TRUE(listed) << c.product << " / " << c.prefix;
    std::vector<int> ids;
    for (const SaveFile& file : *listed) ids.push_back(file.saveID);
    EXPECT_EQ(ids, c.found) << c.product << " / " << c.prefix;
  }
}

TEST_F(SaveSystemTest, TheImportCheckReadsABooleanVariableOfTheSave) {
  SaveData data;
  data.mainData.globalVariables = {{1, true}, {2, false}, {3, 1}};
  const std::string text = SaveSerializer::JoinFile(data, {"Study", {}});
  struct Case {
    std::string text;
    int boolID;
    bool passes;
  };
  // The check passes only for a variable that exists, is a boolean and is true. Variable 3 holds
  // the integer 1 and fails, as do the missing variable 9 and text that cannot be read.
  for (const Case& c : {Case{text, 1, true}, Case{text, 2, false}, Case{text, 3, false}, Case{text, 9, false},
                        Case{"garbage", 1, false}, Case{"", 1, false}})
    EXPECT_EQ(fw().Saves().DoImportCheck(c.text, c.boolID), c.passes) << c.boolID << " in " << c.text.substr(0, 20);
}

TEST_F(SaveSystemTest, ImportFilesComeFromTheOtherProductsFolderBesideOurs) {
  const fs::path other = Data().parent_path() / "Demo Edition";
  fs::create_directories(other);
  SaveData finished;
  finished.mainData.globalVariables = {{4, true}};
  WriteText(other / "Demo_0.save", SaveSerializer::JoinFile(finished, {"Study", {}}));
  WriteText(other / "Demo_2.save", SaveSerializer::JoinFile(SaveData{}, {"Study", {}}));

  // The result is an optional, so this tests that there is no list, which differs from a list
  // without entries.
  EXPECT_FALSE(fw().Saves().GatherImportFiles(-1, "", "Demo"));
  EXPECT_FALSE(fw().Saves().GatherImportFiles(-1, "Demo Edition", ""));
  auto all = fw().Saves().GatherImportFiles(-1, "Demo Edition", "Demo");
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 2u);
  EXPECT_EQ((*all)[0].label, "Autosave");
  // Slot 0 keeps the autosave's label; another slot is called "Import" with its number.
  EXPECT_EQ((*all)[1].label, "Import 2");
  // Now only saves in which boolean variable 4 is true are listed. Demo_2 has no variables at all,
  // so Demo_0 alone remains.
  auto checked = fw().Saves().GatherImportFiles(4, "Demo Edition", "Demo");
  ASSERT_TRUE(checked);
  ASSERT_EQ(checked->size(), 1u);
  EXPECT_EQ((*checked)[0].saveID, 0);

  fw().Saves().ImportGame((*checked)[0]);
  EXPECT_TRUE(fw().Variables().GetBool(4));
  fs::remove_all(other);
}

}  // namespace
}  // namespace quillow

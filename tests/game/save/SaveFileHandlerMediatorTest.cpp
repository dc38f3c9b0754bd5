// The game's save-file handler on the desktop build's plain files: listing and import listing, and
// the names made from the settings. Saving, labels and the back ends are in the files beside it
// (SaveFileHandlerMediatorWriteTest, SaveFileHandlerMediatorBackEndTest).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/save/OptionsFileHandlerMediator.h"
#include "tests/game/save/MediatorTestSupport.h"

namespace quillow {
namespace {

namespace fs = std::filesystem;
using testing::MediatorTest;
using testing::WriteText;

// The part of a listed save that whole lists are compared by; the tests check the remaining fields
// one by one.
struct Listed {
  int saveID;
  std::string label;
  std::string fileName;
  bool isAutoSave;
};

std::vector<Listed> Summary(const std::vector<SaveFile>& files) {
  std::vector<Listed> out;
  for (const SaveFile& f : files) out.push_back({f.saveID, f.label, f.fileName, f.isAutoSave});
  return out;
}

// Comparing two vectors of this type needs an equality operator, which is found through the type's
// own namespace.
bool operator==(const Listed& a, const Listed& b) {
  return a.saveID == b.saveID && a.label == b.label && a.fileName == b.fileName && a.isAutoSave == b.isAutoSave;
}

// GoogleTest calls this to show a list that does not match. The autosave flag is not printed, so
// entries that differ in it alone look the same in the message.
void PrintTo(const Listed& l, std::ostream* os) { *os << l.saveID << " '" << l.label << "' " << l.fileName; }

// The files are written out of order to show that the list follows the slots. Slot 2 has just a
// picture, which does not make it a save.
TEST_F(MediatorTest, ListsTheSavesThatExistInSlotOrderWithPlainLabels) {
  for (const char* name : {"Quillow_3.save", "Quillow_0.save", "Quillow_1.save", "Quillow_5.save", "Quillow_2.jpg"})
    WriteText(Data() / name, "x");
  fw().Settings().maxSaves = 5;  // slots 0 to 4: save 5 is out of range
  // Asks for time and date on purpose: the labels must stay plain and the updated time zero all
  // the same.
  fw().Settings().saveTimeDisplay = SaveTimeDisplay::TimeAndDate;

  const std::vector<SaveFile> found = mediator->GatherSaveFiles(0);
  EXPECT_EQ(Summary(found), (std::vector<Listed>{{0, "Autosave", SavePath("Quillow_0.save"), true},
                                                 {1, "Save 1", SavePath("Quillow_1.save"), false},
                                                 {3, "Save 3", SavePath("Quillow_3.save"), false}}));
  for (const SaveFile& file : found) {
    EXPECT_EQ(file.screenshotFilename, "");
    EXPECT_EQ(file.screenShot, nullptr);
    EXPECT_EQ(file.updatedTime, 0);
    EXPECT_EQ(file.profileID, 0);
  }
  EXPECT_TRUE(LogContains("// \\ GatherSaveFiles // \\"));
}

TEST_F(MediatorTest, NamesFollowProfilesAndScreenshotsWithoutLoadingPictures) {
  fw().Settings().useProfiles = true;
  fw().Settings().takeSaveScreenshots = true;
  WriteText(Data() / "Quillow_2_1.save", "x");
  WriteText(Data() / "Quillow_2.save", "x");  // a save without profile is not profile 1's

  const std::vector<SaveFile> found = mediator->GatherSaveFiles(1);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].fileName, SavePath("Quillow_2_1.save"));
  EXPECT_EQ(found[0].profileID, 1);
  EXPECT_EQ(found[0].screenshotFilename, SavePath("Quillow_2_1.jpg"));  // named even though no picture exists
  EXPECT_EQ(found[0].screenShot, nullptr);
  // The name is made of prefix, slot and profile, and an empty extension stands for the save
  // extension.
  EXPECT_EQ(mediator->GetSaveFilename(4, 3, ""), "Quillow_4_3.save");
  EXPECT_EQ(mediator->GetSaveFilename(4, -1, ".jpg"), "Quillow_4_0.jpg");  // -1: the active profile
}

TEST_F(MediatorTest, AMaximumBelowOneListsNothing) {
  WriteText(Data() / "Quillow_0.save", "x");
  for (int max : {0, -1}) {
    fw().Settings().maxSaves = max;
    EXPECT_TRUE(mediator->GatherSaveFiles(0).empty()) << max;
  }
}

// Leaving out the product or the prefix gives no list at all, which is different from a list that
// is empty because nothing was found.
TEST_F(MediatorTest, ImportListingNeedsAProductAndAPrefixAndChecksTheFlagWhenAsked) {
  // Our data live in .../Quillow; the other product's beside them in .../Tavo Demo.
  NewWorld([&] {
    // Our data folder moves one level down, so that the other product's folder can lie beside it
    // and still be inside the test's own folder.
    WorldConfig config = ConfigFor(TargetPlatform::Desktop);
    config.device.persistentDataPath = (Data() / "Quillow").string();
    return config;
  }());
  // The new world has its own framework, and the handler from the constructor belongs to the
  // previous one.
  Install();
  const fs::path other = Data() / "Tavo Demo";
  WriteText(other / "Demo_0.save", SaveTextWithFlag(true));
  WriteText(other / "Demo_2.save", SaveTextWithFlag(false));
  WriteText(other / "Demo_3.save", "not a save text");
  WriteText(Data() / "Quillow" / "Demo_1.save", SaveTextWithFlag(true));  // ours, not the other product's

  EXPECT_EQ(mediator->GatherImportFiles(0, -1, "", "Demo"), std::nullopt);
  EXPECT_EQ(mediator->GatherImportFiles(0, -1, "Tavo Demo", ""), std::nullopt);

  // With -1 no flag is looked up, so even the file that is not a save text is listed. Number 1 is
  // missing because that file lies in our own folder.
  auto all = mediator->GatherImportFiles(0, -1, "Tavo Demo", "Demo");
  ASSERT_TRUE(all.has_value());
  EXPECT_EQ(Summary(*all), (std::vector<Listed>{{0, "Autosave", (other / "Demo_0.save").string(), true},
                                                {2, "Import 2", (other / "Demo_2.save").string(), false},
                                                {3, "Import 3", (other / "Demo_3.save").string(), false}}));

  // Variable 5 is the one SaveTextWithFlag sets. Demo_2 has it false and Demo_3 cannot be read, so
  // only Demo_0 remains.
  auto flagged = mediator->GatherImportFiles(0, 5, "Tavo Demo", "Demo");
  ASSERT_TRUE(flagged.has_value());
  EXPECT_EQ(Summary(*flagged), (std::vector<Listed>{{0, "Autosave", (other / "Demo_0.save").string(), true}}));
}

TEST_F(MediatorTest, AnotherProductsFolderSwapsOnlyTheLastPieceOfOurs) {
  // The product's name also stands higher up the path; only our own folder is swapped.
  const fs::path ours = Data() / "Quillow" / "games" / "Quillow";
  // Replacing the name wherever it occurs would also change the upper folder, giving "Tavo
  // Demo/games/Tavo Demo" where "Quillow/games/Tavo Demo" is expected.
  WorldConfig config = ConfigFor(TargetPlatform::Desktop);
  config.device.persistentDataPath = ours.string();
  NewWorld(config);
  Install();
  EXPECT_EQ(mediator->GetSaveDirectory(""), ours.string());
  EXPECT_EQ(mediator->GetSaveDirectory("Tavo Demo"), (Data() / "Quillow" / "games" / "Tavo Demo").string());
}

// The regular files anywhere under a folder, as paths relative to it.
std::vector<std::string> FilesUnder(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), folder).generic_string());
  // The paths use forward slashes, so they compare with plain text. Their order is whatever the
  // directory walk yields, and the caller does not rely on it.
  return names;
}

TEST_F(MediatorTest, NamesMadeFromTheSettingsNeverLeadOutOfTheDataFolder) {
  // Two levels down, so that climbing prefixes still end where the test looks:
  // "x/../../../Escaped" would put its file directly into Data(), and "../Escaped" into "home".
  const fs::path ours = Data() / "home" / "Quillow";
  const char* prefixes[] = {"../Escaped", "x/../../../Escaped", "sub/Quillow", "/tmp/Quillow", ".."};
  for (const char* prefix : prefixes) {
    SCOPED_TRACE(prefix);
    // Each prefix starts with no files, since the count below must find only the save of this
    // round.
    fs::remove_all(Data() / "home");
    WorldConfig config = ConfigFor(TargetPlatform::Desktop);
    config.device.persistentDataPath = ours.string();
    NewWorld(config);
    Install();
    fw().Saves().SetOptionsFileHandler(std::make_shared<OptionsFileHandlerMediator>(fw()));
    world().RegisterScene("Study", [](World&) {});
    world().LoadSceneNow("Study");
    fw().Settings().saveFileName = prefix;

    EXPECT_TRUE(fw().Saves().SaveGame(2));  // the save, then the options with the last save ID
    int saveFiles = 0;
    for (const std::string& name : FilesUnder(Data())) {
      EXPECT_EQ(name.rfind("home/Quillow/", 0), 0u) << name << " lies outside the data folder";
      const fs::path path(name);
      if (path.parent_path() == "home/Quillow") {
        EXPECT_EQ(path.extension(), ".save") << name;
        ++saveFiles;
      } else {
        EXPECT_EQ(path.parent_path(), "home/Quillow/options") << name;
      }
    }
    // The count also catches a save that went to an absolute path such as /tmp, which the walk
    // through the test's folder cannot see.
    EXPECT_EQ(saveFiles, 1);
    // Listing has to arrive at the same name as saving did, or the save would exist without ever
    // being offered.
    ASSERT_EQ(mediator->GatherSaveFiles(0).size(), 1u);
    EXPECT_EQ(fs::path(mediator->GatherSaveFiles(0)[0].fileName).parent_path(), ours);
    EXPECT_EQ(fw().Saves().OptionsFileHandler().LoadOptions(0, false), fw().Options().Data()->ToText());
  }
}

TEST_F(MediatorTest, ImportNamesNeverLeadOutOfTheOtherProductsFolder) {
  const fs::path games = Data() / "games";
  WorldConfig config = ConfigFor(TargetPlatform::Desktop);
  config.device.persistentDataPath = (games / "Quillow").string();
  NewWorld(config);
  Install();
  // Every file holds the same valid save, so a missing entry can only be due to where the file
  // lies.
  const std::string save = SaveTextWithFlag(true);
  WriteText(games / "Tavo Demo" / "Demo_1.save", save);
  WriteText(games / "Quillow" / "Demo_2.save", save);
  WriteText(Data() / "Demo_3.save", save);
  WriteText(Data() / "far" / "Demo_4.save", save);

  struct Case {
    std::string product;
    std::string prefix;
    std::vector<int> found;
  };
  // Each file has its own number, which tells the folder that was reached. If followed literally,
  // ".." would lead to Demo_3, "Tavo Demo/../Quillow" to Demo_2, the absolute path to Demo_4, and
  // the prefix "../../Demo" to Demo_3.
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
    auto listed = mediator->GatherImportFiles(0, -1, c.product, c.prefix);
    // A name that leads outside still yields a list, just an empty one; no list at all is the
    // answer to an empty product or prefix.
    ASSERT_TRUE(listed) << c.product << " / " << c.prefix;
    std::vector<int> ids;
    for (const SaveFile& file : *listed) ids.push_back(file.saveID);
    EXPECT_EQ(ids, c.found) << c.product << " / " << c.prefix;
  }
}

}  // namespace
}  // namespace quillow

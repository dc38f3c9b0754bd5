// The game's save-file handler on the desktop build's plain files: listing and import listing,
// labels and time strings, saving with the identical-save skip, loading, deleting, the autosave
// duplicate, the back-end choice per platform, and file-system errors stopped at its boundary.
#include <gtest/gtest.h>

#include <regex.h>
#include <memory>
#include <string>
#include <vector>

#include "game/save/OptionsFileHandlerMediator.h"
#include "game/save/SaveDataHandlerSwitch.h"
#include "game/save/SaveDataHandlerTest.h"
#include "game/save/SaveDataHandlerXBox.h"
#include "game/save/SaveFileHandlerMediator.h"
#include "platform/framework/SaveSerializer.h"
#include "tests/game/save/SaveTestSupport.h"

namespace quillow {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::SetAge;
using testing::WriteText;

class MediatorTest : public testing::SaveFixture {
 protected:
  MediatorTest() { Install(); }

  void Install() {
    mediator = std::make_shared<SaveFileHandlerMediator>(fw());
    fw().Saves().SetSaveFileHandler(mediator);
  }

  SaveFile Record(int saveID, const std::string& fileName = "") {
    SaveFile record;
    record.saveID = saveID;
    record.fileName = fileName;
    return record;
  }

  // A save text whose global variable 5 is set as given.
  static std::string SaveTextWithFlag(bool flag) {
    SaveData data;
    data.mainData.globalVariables[5] = flag;
    data.playerData.push_back({0, 1, "Study", {0, 0, 0}, {}});
    return SaveSerializer::JoinFile(data, SceneData{"Study", {}});
  }

  std::shared_ptr<SaveFileHandlerMediator> mediator;
};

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

bool operator==(const Listed& a, const Listed& b) {
  return a.saveID == b.saveID && a.label == b.label && a.fileName == b.fileName && a.isAutoSave == b.isAutoSave;
}

void PrintTo(const Listed& l, std::ostream* os) { *os << l.saveID << " '" << l.label << "' " << l.fileName; }

TEST_F(MediatorTest, ListsTheSavesThatExistInSlotOrderWithPlainLabels) {
  for (const char* name : {"Quillow_3.save", "Quillow_0.save", "Quillow_1.save", "Quillow_5.save", "Quillow_2.jpg"})
    WriteText(Data() / name, "x");
  fw().Settings().maxSaves = 5;  // slots 0 to 4: save 5 is out of range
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

TEST_F(MediatorTest, ImportListingNeedsAProductAndAPrefixAndChecksTheFlagWhenAsked) {
  // Our data live in .../Quillow; the other product's beside them in .../Tavo Demo.
  NewWorld([&] {
    WorldConfig config = ConfigFor(TargetPlatform::Desktop);
    config.device.persistentDataPath = (Data() / "Quillow").string();
    return config;
  }());
  Install();
  const fs::path other = Data() / "Tavo Demo";
  WriteText(other / "Demo_0.save", SaveTextWithFlag(true));
  WriteText(other / "Demo_2.save", SaveTextWithFlag(false));
  WriteText(other / "Demo_3.save", "not a save text");
  WriteText(Data() / "Quillow" / "Demo_1.save", SaveTextWithFlag(true));  // ours, not the other product's

  EXPECT_EQ(mediator->GatherImportFiles(0, -1, "", "Demo"), std::nullopt);
  EXPECT_EQ(mediator->GatherImportFiles(0, -1, "Tavo Demo", ""), std::nullopt);

  auto all = mediator->GatherImportFiles(0, -1, "Tavo Demo", "Demo");
  ASSERT_TRUE(all.has_value());
  EXPECT_EQ(Summary(*all), (std::vector<Listed>{{0, "Autosave", (other / "Demo_0.save").string(), true},
                                                {2, "Import 2", (other / "Demo_2.save").string(), false},
                                                {3, "Import 3", (other / "Demo_3.save").string(), false}}));

  auto flagged = mediator->GatherImportFiles(0, 5, "Tavo Demo", "Demo");
  ASSERT_TRUE(flagged.has_value());
  EXPECT_EQ(Summary(*flagged), (std::vector<Listed>{{0, "Autosave", (other / "Demo_0.save").string(), true}}));
}

TEST_F(MediatorTest, AnotherProductsFolderSwapsOnlyTheLastPieceOfOurs) {
  // The product's name also stands higher up the path; only our own folder is swapped.
  const fs::path ours = Data() / "Quillow" / "games" / "Quillow";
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
  return names;
}

TEST_F(MediatorTest, NamesMadeFromTheSettingsNeverLeadOutOfTheDataFolder) {
  const fs::path ours = Data() / "home" / "Quillow";
  const char* prefixes[] = {"../Escaped", "x/../../../Escaped", "sub/Quillow", "/tmp/Quillow", ".."};
  for (const char* prefix : prefixes) {
    SCOPED_TRACE(prefix);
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
    EXPECT_EQ(saveFiles, 1);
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
    ASSERT_TRUE(listed) << c.product << " / " << c.prefix;
    std::vector<int> ids;
    for (const SaveFile& file : *listed) ids.push_back(file.saveID);
    EXPECT_EQ(ids, c.found) << c.product << " / " << c.prefix;
  }
}

// Whether the whole text matches the POSIX extended pattern (std::regex would add seconds to
// this file's build for one check).
bool MatchesWhole(const std::string& text, const std::string& pattern) {
  regex_t compiled;
  if (regcomp(&compiled, ("^" + pattern + "$").c_str(), REG_EXTENDED | REG_NOSUB) != 0) return false;
  const bool matches = regexec(&compiled, text.c_str(), 0, nullptr, 0) == 0;
  regfree(&compiled);
  return matches;
}

struct TimeCase {
  const char* label;
  SaveTimeDisplay mode;
  const char* culture;
  const char* customFormat;
  std::string timeString;    // for 5 March 2024, 14:07
  std::string labelOfSave2;  // a pattern for the default label of save 2, made now
};

TEST_F(MediatorTest, TimeStringsAndDefaultLabelsFollowTheDisplayModeAndTheCulture) {
  const TimeCase cases[] = {
      {"date, en-US", SaveTimeDisplay::DateOnly, "en-US", "", " (3/5/24)",
       R"(Save 2 \([0-9]{1,2}/[0-9]{1,2}/[0-9][0-9]\))"},
      {"date, de-DE", SaveTimeDisplay::DateOnly, "de-DE", "", " (05.03.24)",
       R"(Save 2 \([0-9][0-9]\.[0-9][0-9]\.[0-9][0-9]\))"},
      {"time and date, en-US", SaveTimeDisplay::TimeAndDate, "en-US", "", " (3/5/24 2:07\u202FPM)",
       "Save 2 \\([0-9]{1,2}/[0-9]{1,2}/[0-9][0-9] [0-9]{1,2}:[0-9][0-9]\u202F[AP]M\\)"},
      {"time and date, de-DE", SaveTimeDisplay::TimeAndDate, "de-DE", "", " (05.03.24 14:07)",
       R"(Save 2 \([0-9][0-9]\.[0-9][0-9]\.[0-9][0-9] [0-9][0-9]:[0-9][0-9]\))"},
      {"none", SaveTimeDisplay::None, "en-US", "", "", "Save 2"},
      {"custom, day first", SaveTimeDisplay::CustomFormat, "en-US", "dd/MM/yy hh:mm", " (05/03/24 02:07)",
       R"(Save 2 \([0-9][0-9]/[0-9][0-9]/[0-9][0-9] [0-9][0-9]:[0-9][0-9]\))"},
      {"custom, month first", SaveTimeDisplay::CustomFormat, "de-DE", "MM/dd/yy hh:mm", " (03/05/24 02:07)",
       R"(Save 2 \([0-9][0-9]/[0-9][0-9]/[0-9][0-9] [0-9][0-9]:[0-9][0-9]\))"},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.label);
    fw().Settings().saveTimeDisplay = c.mode;
    fw().Settings().customSaveFormat = c.customFormat;
    world().System().SetCultureName(c.culture);
    EXPECT_EQ(mediator->GetTimeString(testing::FixedLocalTime()), c.timeString);
    EXPECT_TRUE(MatchesWhole(mediator->GetDefaultSaveLabel(2), c.labelOfSave2)) << mediator->GetDefaultSaveLabel(2);
    const std::string autosave = mediator->GetDefaultSaveLabel(0);
    EXPECT_EQ(autosave.rfind("Autosave", 0), 0u) << autosave;
    EXPECT_EQ(autosave.size() - 8, mediator->GetDefaultSaveLabel(2).size() - 6) << "the same time string";
  }
}

TEST_F(MediatorTest, SavesGoToTheSlotsFileAndAnIdenticalRepeatIsSkippedUntilTheFileChanges) {
  const std::string one = SavePath("Quillow_1.save");
  auto writtenAt = [](const std::string& path) { return fs::last_write_time(path); };

  mediator->Save(Record(1, "ignored: the name comes from the save ID"), "text A");
  EXPECT_EQ(ReadText(one), "text A");
  EXPECT_EQ(fw().Log().Count("Saved the game to slot 1"), 1u);

  SetAge(one, 60);
  const auto before = writtenAt(one);
  mediator->Save(Record(1), "text A");
  EXPECT_EQ(writtenAt(one), before) << "an identical repeat is not written";
  EXPECT_EQ(fw().Log().Count("Saved the game to slot 1"), 1u) << "and the framework is not told";

  mediator->Save(Record(2), "text A");
  EXPECT_EQ(ReadText(SavePath("Quillow_2.save")), "text A");
  mediator->Save(Record(1), "text A");  // the last save was slot 2: slot 1 is written again
  EXPECT_NE(writtenAt(one), before);
  EXPECT_EQ(fw().Log().Count("Saved the game to slot 1"), 2u);

  // Something else replaced the file (the autosave copied over it): the same save must land.
  WriteText(one, "the autosave's text");
  mediator->Save(Record(1), "text A");
  EXPECT_EQ(ReadText(one), "text A");
  EXPECT_EQ(mediator->previousSaveID, 1);
  EXPECT_EQ(mediator->previousSaveDataLength, 6);
}

TEST_F(MediatorTest, LoadAndImportHandTheFileToTheFrameworkAndLogTheReadOnlyWhenAsked) {
  const std::string path = SavePath("Quillow_1.save");
  WriteText(path, SaveTextWithFlag(true));
  world().RegisterScene("Study", [](World&) {});

  mediator->Import(Record(1, path), false);
  EXPECT_TRUE(fw().Variables().GetBool(5));
  EXPECT_FALSE(fw().Log().Contains("File read: "));
  EXPECT_FALSE(LogContains("loading"));

  mediator->Load(Record(1, path), true);
  EXPECT_TRUE(LogContains("loading"));
  EXPECT_EQ(fw().Log().Count("File read: " + path), 1u);
  EXPECT_TRUE(fw().Saves().IsLoading());

  // A missing file hands "" to the framework, which loads nothing; no read is logged.
  const std::string missing = SavePath("Quillow_4.save");
  mediator->Load(Record(4, missing), true);
  EXPECT_FALSE(fw().Log().Contains("File read: " + missing));
  EXPECT_TRUE(fw().Log().Contains("Could not load save 4 (" + missing + ")"));
}

TEST_F(MediatorTest, DeleteRemovesOnlyAnExistingSaveFileAndKeepsItsScreenshot) {
  const std::string save = SavePath("Quillow_2.save");
  WriteText(save, "x");
  WriteText(Data() / "Quillow_2.jpg", "picture");
  world().Log().Clear();

  EXPECT_FALSE(mediator->Delete(Record(3, SavePath("Quillow_3.save"))));
  EXPECT_FALSE(mediator->Delete(Record(2, "")));
  EXPECT_TRUE(fw().Log().Entries().empty());
  EXPECT_TRUE(world().Log().Entries().empty());

  SaveFile record = Record(2, save);
  record.screenshotFilename = SavePath("Quillow_2.jpg");
  EXPECT_TRUE(mediator->Delete(record));
  EXPECT_FALSE(fs::exists(save));
  EXPECT_TRUE(fs::exists(Data() / "Quillow_2.jpg"));
  EXPECT_EQ(fw().Log().Count("File deleted: " + save), 1u);

  WriteText(Data() / "Quillow_0.save", "x");
  WriteText(Data() / "Quillow_4.save", "x");
  mediator->DeleteAll(0);
  EXPECT_FALSE(fs::exists(Data() / "Quillow_0.save"));
  EXPECT_FALSE(fs::exists(Data() / "Quillow_4.save"));
}

struct DuplicateCase {
  const char* label;
  std::vector<int> slots;  // saves on disk, each a real save holding "save <ID>"
  int lastSaveID;
  int changedSlot;  // the slot that ends up with the autosave's text, -1 for none
  std::optional<std::string> autosaveText = std::nullopt;  // in place of the autosave's real text
};

TEST_F(MediatorTest, DuplicateCopiesTheAutosaveOverTheSaveWrittenLastOnly) {
  const std::string good = testing::SaveTextHolding("save 0");
  const DuplicateCase cases[] = {
      {"over the last save", {0, 1, 3}, 3, 3},
      {"the last save by its ID, not its place in the list", {0, 1, 3}, 2, -1},
      {"no autosave: never one save over another", {1, 3}, 3, -1},
      {"the autosave itself was last", {0, 1}, 0, -1},
      {"nothing saved yet", {0, 1}, -1, -1},
      {"no saves at all", {}, 1, -1},
      // An autosave that is no save must never replace the player's last save.
      {"an empty autosave", {0, 1, 3}, 3, -1, ""},
      {"an autosave cut short", {0, 1, 3}, 3, -1, good.substr(0, good.size() - 10)},
      {"an autosave that is not a save", {0, 1, 3}, 3, -1, "{\"level\":3}||{}"},
  };
  const auto name = [](int slot) { return "Quillow_" + std::to_string(slot) + ".save"; };
  for (const DuplicateCase& c : cases) {
    SCOPED_TRACE(c.label);
    for (int slot = 0; slot < 4; ++slot) fs::remove(Data() / name(slot));
    for (int slot : c.slots) WriteText(Data() / name(slot), testing::SaveTextHolding("save " + std::to_string(slot)));
    if (c.autosaveText) WriteText(Data() / name(0), *c.autosaveText);
    const std::string autosave = ReadText(Data() / name(0)).value_or("");
    fw().Options().EnsureLoaded().lastSaveID = c.lastSaveID;
    fw().Saves().GatherSaveFiles();
    world().Log().Clear();

    mediator->DuplicateAutosaveToSave();
    EXPECT_TRUE(LogContains("DuplicateAutosaveToSave"));
    for (int slot : c.slots) {
      if (slot == 0) continue;
      const std::string expected =
          slot == c.changedSlot ? autosave : testing::SaveTextHolding("save " + std::to_string(slot));
      EXPECT_EQ(ReadText(Data() / name(slot)), expected) << slot;
    }
    EXPECT_EQ(LogContains("cannot be read as a save"), c.autosaveText.has_value() && !c.autosaveText->empty());
  }
}

TEST_F(MediatorTest, FileSystemErrorsAreLoggedAndAnsweredAsFailure) {
  // A folder where save 2's file belongs: the write cannot happen.
  fs::create_directories(Data() / "Quillow_2.save");
  mediator->Save(Record(2), "text");
  EXPECT_TRUE(LogContains("Could not save " + SavePath("Quillow_2.save") + ": "));
  EXPECT_TRUE(fw().Log().Contains("Saving to slot 2 failed"));
  EXPECT_EQ(mediator->previousSaveID, -1);

  mediator->Load(Record(2, SavePath("Quillow_2.save")), true);
  EXPECT_TRUE(LogContains("Could not read " + SavePath("Quillow_2.save")));
  EXPECT_FALSE(fw().Saves().IsLoading());

  EXPECT_FALSE(fw().Saves().SaveGame(2)) << "the framework hears of the failure from its own call too";

  // Once the way is clear the same save is written: the failure was not remembered as done.
  fs::remove(Data() / "Quillow_2.save");
  mediator->Save(Record(2), "text");
  EXPECT_EQ(ReadText(SavePath("Quillow_2.save")), "text");
  EXPECT_TRUE(fw().Log().Contains("Saved the game to slot 2"));
  EXPECT_TRUE(fw().Saves().SaveGame(3));
  EXPECT_TRUE(fw().Saves().SaveGame(3)) << "an identical repeat that is skipped is no failure";
}

// The console forms hold no files, so there is nothing to read back: an identical repeat of the
// last save or options write is skipped on the remembered text alone.
TEST_F(MediatorTest, OnTheConsoleBackEndsAnIdenticalRepeatIsSkippedByMemory) {
  for (const TargetPlatform platform : {TargetPlatform::Switch, TargetPlatform::Xbox}) {
    SCOPED_TRACE(TargetPlatformName(platform));
    NewWorld(ConfigFor(platform));
    Install();
    mediator->Save(Record(1), "text A");
    mediator->Save(Record(1), "text A");
    EXPECT_EQ(fw().Log().Count("Saved the game to slot 1"), 1u) << "the repeat is neither stored nor told";
    mediator->Save(Record(1), "text B");
    EXPECT_EQ(fw().Log().Count("Saved the game to slot 1"), 2u) << "a different text is stored";

    OptionsFileHandlerMediator options(fw());
    options.SaveOptions(0, "{\"language\":2}", false);
    options.SaveOptions(0, "{\"language\":2}", false);
    EXPECT_EQ(fw().Log().Count("'Tavo_Quillow_0' saved"), 1u);
    options.SaveOptions(1, "{\"language\":2}", false);
    EXPECT_EQ(fw().Log().Count("'Tavo_Quillow_1' saved"), 1u) << "another profile is stored";
  }
  // The Switch form logs every store it is handed: the repeats never reached it.
  EXPECT_EQ(world().Log().Count("save "), 0u) << "the Xbox form logs nothing";
  NewWorld(ConfigFor(TargetPlatform::Switch));
  Install();
  mediator->Save(Record(1), "text A");
  mediator->Save(Record(1), "text A");
  EXPECT_EQ(world().Log().Count(" text A"), 1u);
}

struct PlatformCase {
  TargetPlatform platform;
  const char* backEnd;  // "" for none
};

std::string BackEndName(ISaveDataHandlerInterface* backEnd) {
  if (dynamic_cast<SaveDataHandlerTest*>(backEnd)) return "files";
  if (dynamic_cast<SaveDataHandlerSwitch*>(backEnd)) return "switch";
  if (dynamic_cast<SaveDataHandlerXBox*>(backEnd)) return "xbox";
  return "";
}

TEST_F(MediatorTest, TheBackEndIsChosenOncePerRunByTargetPlatform) {
  const PlatformCase cases[] = {
      {TargetPlatform::Switch, "switch"}, {TargetPlatform::Xbox, "xbox"}, {TargetPlatform::Desktop, "files"},
      {TargetPlatform::MacOS, "files"},   {TargetPlatform::Android, ""},  {TargetPlatform::Amazon, ""},
      {TargetPlatform::IOS, ""},          {TargetPlatform::TvOS, ""},
  };
  for (const PlatformCase& c : cases) {
    SCOPED_TRACE(TargetPlatformName(c.platform));
    NewWorld(ConfigFor(c.platform));
    EXPECT_FALSE(SaveFileHandlerMediator::initialized());
    ISaveDataHandlerInterface* chosen = SaveFileHandlerMediator::GetSaveDataHandlerInterface();
    EXPECT_TRUE(SaveFileHandlerMediator::initialized());
    EXPECT_EQ(BackEndName(chosen), c.backEnd);
    SaveFileHandlerMediator::DefineTheInterface();
    EXPECT_EQ(SaveFileHandlerMediator::GetSaveDataHandlerInterface(), chosen);
  }
}

TEST_F(MediatorTest, WithoutABackEndNothingIsListedAndASaveReportsFailure) {
  NewWorld(ConfigFor(TargetPlatform::Android));
  Install();
  WriteText(Data() / "Quillow_0.save", "x");
  EXPECT_TRUE(mediator->GatherSaveFiles(0).empty());
  mediator->Save(Record(1), "text");
  EXPECT_FALSE(fs::exists(Data() / "Quillow_1.save"));
  EXPECT_TRUE(fw().Log().Contains("Saving to slot 1 failed"));
}

}  // namespace
}  // namespace quillow

// The save system with a game's own save and options handlers, and the options per profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>

#include "tests/platform/framework/SaveSystemTestSupport.h"

namespace quillow {
namespace {

using testing::FilesDirectlyIn;
using testing::SaveSystemTest;
namespace fs = std::filesystem;

// A game's own handler, keeping saves in memory.
class MemorySaveHandler : public ISaveFileHandler {
 public:
  // Only a reference is kept, and Save and Load answer through it, so the framework has to outlive
  // the use of this handler.
  explicit MemorySaveHandler(Framework& framework) : framework_(framework) {}
  // One entry per logged call, in order; the test counts exact texts such as "save 3".
  std::vector<std::string> calls;
  std::map<int, std::string> stored;

  std::string GetDefaultSaveLabel(int saveID) override {
    // The comma operator logs the call first and then returns its right-hand side, the label.
    return calls.push_back("label"), "Slot " + std::to_string(saveID);
  }
  void DeleteAll(int) override { calls.push_back("delete all"); }
  // erase returns how many entries it removed, 0 or 1, so the result is true only for a slot that
  // was held.
  bool Delete(const SaveFile& file) override { return calls.push_back("delete"), stored.erase(file.saveID) > 0; }
  void Save(const SaveFile& file, const std::string& data) override {
    calls.push_back("save " + std::to_string(file.saveID));
    stored[file.saveID] = data;
    // Reported within the same call, so the save is complete when SaveGame returns. The text is
    // stored first, so that a listing made from here on already finds the slot.
    framework_.Saves().OnFinishSaving(file, true);
  }
  void Load(const SaveFile& file, bool) override {
    calls.push_back("load " + std::to_string(file.saveID));
    // The handler hands over the raw text and leaves parsing and applying it to the framework.
    framework_.Saves().ReceiveDataToLoad(file, stored[file.saveID]);
  }
  void Import(const SaveFile& file, bool) override { calls.push_back("import " + std::to_string(file.saveID)); }
  std::vector<SaveFile> GatherSaveFiles(int profileID) override {
    calls.push_back("gather");
    std::vector<SaveFile> files;
    // The map runs in ascending order of slot, so the list comes out sorted, and slot 0 is marked
    // as the autosave.
    for (const auto& [id, text] : stored) files.push_back({id, profileID, "Slot", nullptr, "memory", "", id == 0, 0});
    return files;
  }
  std::optional<std::vector<SaveFile>> GatherImportFiles(int, int, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void SaveScreenshot(const SaveFile&) override { calls.push_back("screenshot"); }
  void DuplicateAutosaveToSave() override { calls.push_back("duplicate"); }

 private:
  Framework& framework_;
};

// Keeps the options text of each profile in memory. Profile 0 is reported as the active one
// whatever is set, which is enough for a test that does not switch profiles.
class MemoryOptionsHandler : public IOptionsFileHandler {
 public:
  std::map<int, std::string> stored;
  void SaveOptions(int profileID, const std::string& data, bool) override { stored[profileID] = data; }
  // The count is asked first because operator[] would add an empty entry, and DoesProfileExist
  // would then report a profile that was never saved.
  std::string LoadOptions(int profileID, bool) override { return stored.count(profileID) ? stored[profileID] : ""; }
  void DeleteOptions(int profileID) override { stored.erase(profileID); }
  int GetActiveProfile() override { return 0; }
  void SetActiveProfile(int) override {}
  bool DoesProfileExist(int profileID) override { return stored.count(profileID) > 0; }
};

TEST_F(SaveSystemTest, AnInstalledSaveFileHandlerIsUsedInsteadOfTheFrameworksOwn) {
  BuildGame();
  // The test holds its own share of the handler, so its records can still be read after the
  // framework has been given a null one.
  auto handler = std::make_shared<MemorySaveHandler>(fw());
  fw().Saves().SetSaveFileHandler(handler);

  fw().Saves().SaveGame(3);
  EXPECT_FALSE(fs::exists(Data() / "Quillow_3.save"));
  ASSERT_EQ(handler->stored.count(3), 1u);
  // The last save is recorded although no file was written, since the handler reported success
  // through OnFinishSaving.
  EXPECT_EQ(fw().Options().Data()->lastSaveID, 3);
  ASSERT_EQ(fw().Saves().FoundSaveFiles().size(), 1u);
  EXPECT_EQ(fw().Saves().FoundSaveFiles()[0].saveID, 3);

  player->GetTransform().SetPosition({0, 0, 0});
  fw().Saves().LoadGame(3);
  StepFrames(1);
  EXPECT_EQ(player->Position(), Vector3(3, 0, 4));
  const auto called = [&](const std::string& call) {
    return std::count(handler->calls.begin(), handler->calls.end(), call);
  };
  EXPECT_EQ(called("save 3"), 1);
  EXPECT_EQ(called("load 3"), 1);

  // Null brings the framework's own file handler back. The calls are counted after the switch, so
  // the next save and load must reach the disk and leave the count alone.
  fw().Saves().SetSaveFileHandler(nullptr);
  const std::size_t callsBefore = handler->calls.size();
  fw().Saves().SaveGame(3);
  fw().Saves().LoadGame(3);
  EXPECT_TRUE(fs::is_regular_file(Data() / "Quillow_3.save"));
  EXPECT_EQ(handler->calls.size(), callsBefore);
}

TEST_F(SaveSystemTest, AnInstalledOptionsHandlerKeepsTheOptions) {
  auto handler = std::make_shared<MemoryOptionsHandler>();
  handler->stored[0] = OptionsData{7, 0.5f, 0.25f, 1, true, 2}.ToText();
  // Installed before the options are first asked for, so the first read already goes to the
  // handler and finds language 7.
  fw().Saves().SetOptionsFileHandler(handler);

  EXPECT_EQ(fw().Options().GetLanguage(), 7);
  EXPECT_FLOAT_EQ(fw().Options().Data()->musicVolume, 0.25f);
  fw().Options().SetLanguage(4);
  // SetLanguage stores at once, so the handler's text can be read back without a save or a frame
  // in between.
  EXPECT_EQ(OptionsData::FromText(handler->stored[0])->language, 4);
  EXPECT_FALSE(fs::exists(Data() / "options"));
}

TEST_F(SaveSystemTest, OptionsArePerProfileAndSurviveTheRun) {
  EXPECT_EQ(fw().Options().Data(), nullptr) << "absent before the first frame";
  StepFrames(1);
  ASSERT_NE(fw().Options().Data(), nullptr);
  EXPECT_EQ(fw().Options().GetLanguage(), 0);

  std::vector<int> changes;
  auto sub = fw().Events().ChangeLanguage.Subscribe([&](int language) { changes.push_back(language); });
  fw().Options().SetLanguage(3);
  // Setting the language it already has raises no second event, which is why only one 3 is
  // recorded.
  fw().Options().SetLanguage(3);
  EXPECT_EQ(changes, std::vector<int>{3});
  // Profile 1 has stored nothing yet, so it starts with language 0 and not with the 3 of profile
  // 0.
  fw().Options().SwitchProfile(1);
  EXPECT_EQ(fw().Options().GetLanguage(), 0);
  fw().Options().SetLanguage(6);

  // A second run over the same data folder. It starts on profile 0 again, so language 3 comes back
  // first and the 6 of profile 1 only after the switch.
  NewWorld();
  EXPECT_EQ(fw().Options().GetLanguage(), 3);
  EXPECT_TRUE(fw().Options().DoesProfileExist(1));
  EXPECT_FALSE(fw().Options().DoesProfileExist(2));
  fw().Options().SwitchProfile(1);
  EXPECT_EQ(fw().Options().GetLanguage(), 6);
  EXPECT_EQ(FilesDirectlyIn(Data()), std::vector<std::string>{}) << "options never lie directly in the data folder";
}

// Every save stores the options as well: a file that already holds them, byte for byte, is not
// written again (a save's frame is spared its flushes); changed options are written at once.
TEST_F(SaveSystemTest, OptionsAlreadyOnDiskAreNotWrittenAgainAndChangedOnesAre) {
  StepFrames(1);
  fw().Options().SetLanguage(3);
  fw().Saves().SaveGame(1);  // the options now name the last save too
  const fs::path file = Data() / "options" / "Quillow_Options_0.txt";
  ASSERT_TRUE(fs::exists(file));
  const std::string written = testing::ReadText(file);
  // An hour back is far more than the resolution of a file system's clock, so a rewrite would show
  // even when it follows within the same tick.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(file, old);
  // Slot 1 is already the last save, so this save leaves the text of the options unchanged.
  fw().Saves().SaveGame(1);
  fw().Options().Save();
  EXPECT_EQ(fs::last_write_time(file), old) << "the same options written again";
  EXPECT_EQ(testing::ReadText(file), written);
  fw().Options().SetLanguage(5);
  EXPECT_NE(fs::last_write_time(file), old);
  EXPECT_EQ(OptionsData::FromText(testing::ReadText(file))->language, 5);
}

}  // namespace
}  // namespace quillow

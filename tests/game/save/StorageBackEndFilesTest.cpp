// The plain-file back-end's whole-file writes and where it keeps names without a folder, the
// Switch form's refusals, and the static wrapper.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/save/SaveDataHandlerImplementation.h"
#include "game/save/SaveDataHandlerSwitch.h"
#include "game/save/SaveDataHandlerTest.h"
#include "game/save/SaveDataHandlerXBox.h"
#include "tests/game/save/SaveTestSupport.h"

namespace quillow {
namespace {

namespace fs = std::filesystem;
using testing::FilesIn;
using testing::ReadText;
using testing::WriteText;

class PlainFiles : public testing::SaveFixture {
 protected:
  SaveDataHandlerTest files{world().Folders()};
};

TEST_F(PlainFiles, ASecondSaveLeavesOnlyItsTextAndNoTemporaryFileInTheSaveFolder) {
  const std::string path = SavePath("Quillow_2.save");
  files.Save("first, the longer text", path);
  files.Save("second", path);
  EXPECT_EQ(ReadText(path), "second");
  // The newest file of the save folder counts as the last save: nothing else may lie there.
  EXPECT_EQ(FilesIn(Data()), std::vector<std::string>{"Quillow_2.save"});
}

TEST_F(PlainFiles, ANameWithoutFolderIsKeptInTheOptionsFolderOfTheDataFolder) {
  files.Save("{\"language\":2}", "Tavo_Quillow_0");
  EXPECT_EQ(ReadText(Data() / "options" / "Tavo_Quillow_0"), "{\"language\":2}");
  EXPECT_FALSE(fs::exists(fs::current_path() / "Tavo_Quillow_0"));
  EXPECT_TRUE(FilesIn(Data()).empty());

  std::string output;
  EXPECT_TRUE(files.Load(output, "Tavo_Quillow_0"));
  EXPECT_EQ(output, "{\"language\":2}");
  EXPECT_TRUE(files.Exists("Tavo_Quillow_0"));
  EXPECT_TRUE(files.Delete("Tavo_Quillow_0"));
  EXPECT_FALSE(files.Exists("Tavo_Quillow_0"));
}

TEST_F(PlainFiles, ANameWithoutFolderCannotClimbOutOfItsFolder) {
  // Ours in .../home/Quillow: a name leading out of it would land in .../home or above.
  const fs::path ours = Data() / "home" / "Quillow";
  WorldConfig config = ConfigFor(TargetPlatform::Desktop);
  config.device.persistentDataPath = ours.string();
  NewWorld(config);
  SaveDataHandlerTest nested(world().Folders());
  WriteText(Data() / "home" / "secret.save", "not ours");
  for (const char* name : {"../Escaped", "a/../../../Escaped", "..", "sub/name"}) {
    SCOPED_TRACE(name);
    nested.Save("kept", name);
    EXPECT_EQ(nested.Resolve(name).parent_path(), ours / "options");
    std::string output;
    EXPECT_TRUE(nested.Load(output, name));
    EXPECT_EQ(output, "kept");
    EXPECT_TRUE(nested.Delete(name));
  }
  EXPECT_FALSE(fs::exists(Data() / "home" / "Escaped"));
  EXPECT_FALSE(fs::exists(Data() / "Escaped"));

  // An asynchronous load by a record's bare name reads from the data folder only.
  SaveFile record;
  record.saveID = 3;
  record.fileName = "../secret.save";
  nested.LoadAsync(&record, true);
  EXPECT_TRUE(fw().Log().Contains("Could not import save 3"));
  EXPECT_EQ(ReadText(Data() / "home" / "secret.save"), "not ours");
}

TEST_F(PlainFiles, FileSystemErrorsOtherThanAMissingFileReachTheCaller) {
  // A save file name that is taken by a folder.
  fs::create_directories(Data() / "Quillow_4.save");
  const std::string path = SavePath("Quillow_4.save");
  std::string output = "";
  EXPECT_ANY_THROW(files.Save("text", path));
  EXPECT_ANY_THROW(files.Load(output, path));
  EXPECT_EQ(output, "");
  EXPECT_TRUE(fs::is_directory(path));

  // A full path into a folder that does not exist: the reason reaches the caller as it is.
  const std::string nowhere = SavePath("no such folder/Quillow_1.save");
  try {
    files.Save("text", nowhere);
    ADD_FAILURE() << "the save claimed to be written";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(fs::is_empty(Data() / "staging")) << "the temporary file is gone";
}

TEST_F(PlainFiles, AsynchronousLoadDeliversTheFileToTheFrameworkBeforeReturning) {
  WriteText(Data() / "Quillow_1.save", "not a save text");
  SaveFile record;
  record.saveID = 1;
  record.fileName = "Quillow_1.save";  // taken relative to the data folder
  files.LoadAsync(&record, false);
  EXPECT_TRUE(fw().Log().Contains("Could not load save 1 (Quillow_1.save)"));
  files.LoadAsync(nullptr, false);  // no record: nothing asked, nothing delivered
  EXPECT_EQ(fw().Log().Count("Could not load save 1"), 1u);

  record.fileName = SavePath("Quillow_7.save");  // a full path stays as it is; the file is missing
  files.LoadAsync(&record, true);
  EXPECT_TRUE(fw().Log().Contains("Could not import save 1 (" + record.fileName + ")"));
}

TEST_F(PlainFiles, TheSwitchFormRefusesAsynchronousLoadsAndMarksItselfInitialized) {
  SaveDataHandlerSwitch console;
  EXPECT_FALSE(console.initialized);
  EXPECT_FALSE(console.Exists(SavePath("Quillow_0.save")));
  EXPECT_TRUE(console.initialized);
  world().Log().Clear();

  console.LoadAsync(nullptr, false);
  EXPECT_TRUE(world().Log().Entries().empty());
  SaveFile record;
  record.fileName = SavePath("Quillow_0.save");
  WriteText(record.fileName, "stored");
  console.LoadAsync(&record, false);
  console.LoadBinaryAsync(record.fileName);
  ASSERT_EQ(world().Log().Entries().size(), 2u);
  EXPECT_EQ(world().Log().Entries()[0].type, LogType::Error);
  EXPECT_EQ(world().Log().Entries()[0].message, "loading should be called synchronously");
  EXPECT_EQ(world().Log().Entries()[1].message, "binary loading should be called synchronously");
  EXPECT_FALSE(fw().Log().Contains("save 0"));  // nothing was delivered

  EXPECT_EQ(SaveDataHandlerSwitch::journalSaveDataSize(), 4915200);
  EXPECT_FALSE(SaveDataHandlerSwitch::SavingRightNow());
  SaveDataHandlerXBox box;
  EXPECT_EQ(box.LoadDataFromCloud(record.fileName, &record, false), "");
  EXPECT_EQ(box.LoadDataFromCloudBinary(record.fileName), "");
}

TEST_F(PlainFiles, TheWrapperReadsThroughTheRunsBackEndAndGivesEmptyForAMissingFile) {
  EXPECT_EQ(SaveDataHandlerImplementation::Load(SavePath("Quillow_9.save")), "");
  EXPECT_TRUE(SaveDataHandlerImplementation::initialized());
  EXPECT_NE(dynamic_cast<SaveDataHandlerTest*>(SaveDataHandlerImplementation::theInterface()), nullptr);

  EXPECT_TRUE(SaveDataHandlerImplementation::Save("kept", "Tavo_Quillow_0"));
  EXPECT_TRUE(SaveDataHandlerImplementation::Exists("Tavo_Quillow_0"));
  EXPECT_EQ(SaveDataHandlerImplementation::Load("Tavo_Quillow_0"), "kept");
  SaveDataHandlerImplementation::Delete("Tavo_Quillow_0");
  EXPECT_FALSE(SaveDataHandlerImplementation::Exists("Tavo_Quillow_0"));
  SaveDataHandlerImplementation::Delete("Tavo_Quillow_0");  // a second delete is quiet
}

}  // namespace
}  // namespace quillow

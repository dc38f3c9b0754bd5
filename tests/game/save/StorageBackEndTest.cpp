// The three storage back-ends side by side, the plain-file back-end's whole-file writes and where
// it keeps names without a folder, the Switch form's refusals, and the static wrapper.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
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

enum class BackEnd { Files, Switch, XBox };
enum class Op { Load, LoadBinary, Exists, Delete, Save, SaveBinary };

struct BackEndCase {
  const char* label;
  BackEnd backEnd;
  Op op;
  bool filePresent;                 // "stored" is in the file beforehand
  std::optional<bool> result;       // the operation's answer, where it has one
  std::string output;               // what Load leaves in its output (from ""), or LoadBinary's bytes
  std::optional<std::string> file;  // the file afterwards (nothing: no file)
  std::string logLine;              // a line the operation writes ("" = the log stays empty)
};
// Named by what it is, so the test's name is the same on every run.
void PrintTo(const BackEndCase& c, std::ostream* os) { *os << c.label; }

class BackEndTable : public testing::SaveFixture, public ::testing::WithParamInterface<BackEndCase> {
 protected:
  std::unique_ptr<ISaveDataHandlerInterface> Make(BackEnd kind) {
    switch (kind) {
      case BackEnd::Files:
        return std::make_unique<SaveDataHandlerTest>(world().Folders());
      case BackEnd::Switch:
        return std::make_unique<SaveDataHandlerSwitch>();
      case BackEnd::XBox:
        return std::make_unique<SaveDataHandlerXBox>();
    }
    return nullptr;
  }
};

TEST_P(BackEndTable, AnswersAndLeavesTheFileAsItsPlatformDoes) {
  const BackEndCase& c = GetParam();
  const std::string path = SavePath("Quillow_1.save");
  if (c.filePresent) WriteText(path, "stored");
  auto backEnd = Make(c.backEnd);
  world().Log().Clear();

  std::optional<bool> result;
  std::string output;
  switch (c.op) {
    case Op::Load:
      result = backEnd->Load(output, path);
      break;
    case Op::LoadBinary: {
      auto bytes = backEnd->LoadBinary(path);
      result = bytes.has_value();
      if (bytes) output.assign(bytes->begin(), bytes->end());
      break;
    }
    case Op::Exists:
      result = backEnd->Exists(path);
      break;
    case Op::Delete:
      result = backEnd->Delete(path);
      break;
    case Op::Save:
      backEnd->Save("new", path);
      break;
    case Op::SaveBinary:
      backEnd->SaveBinary({'n', 'e', 'w'}, path);
      break;
  }

  EXPECT_EQ(result, c.result);
  EXPECT_EQ(output, c.output);
  EXPECT_EQ(ReadText(path), c.file);
  if (c.logLine.empty()) {
    EXPECT_TRUE(world().Log().Entries().empty());
  } else {
    EXPECT_EQ(world().Log().Messages(), std::vector<std::string>{c.logLine + path + (c.op == Op::Save ? " new" : "")});
  }
}

const std::optional<std::string> NONE;
const std::optional<std::string> STORED = "stored";
const std::optional<std::string> NEW = "new";

INSTANTIATE_TEST_SUITE_P(
    ThreeBackEnds, BackEndTable,
    ::testing::Values(
        // Plain files: a missing file is an answer, never an error.
        BackEndCase{"FilesLoadMissing", BackEnd::Files, Op::Load, false, false, "", NONE, ""},
        BackEndCase{"FilesLoad", BackEnd::Files, Op::Load, true, true, "stored", STORED, ""},
        BackEndCase{"FilesLoadBinaryMissing", BackEnd::Files, Op::LoadBinary, false, false, "", NONE, ""},
        BackEndCase{"FilesLoadBinary", BackEnd::Files, Op::LoadBinary, true, true, "stored", STORED, ""},
        BackEndCase{"FilesExistsMissing", BackEnd::Files, Op::Exists, false, false, "", NONE, ""},
        BackEndCase{"FilesExists", BackEnd::Files, Op::Exists, true, true, "", STORED, ""},
        BackEndCase{"FilesDeleteMissing", BackEnd::Files, Op::Delete, false, false, "", NONE, ""},
        BackEndCase{"FilesDelete", BackEnd::Files, Op::Delete, true, true, "", NONE, ""},
        BackEndCase{"FilesSaveCreates", BackEnd::Files, Op::Save, false, std::nullopt, "", NEW, ""},
        BackEndCase{"FilesSaveReplaces", BackEnd::Files, Op::Save, true, std::nullopt, "", NEW, ""},
        BackEndCase{"FilesSaveBinaryReplaces", BackEnd::Files, Op::SaveBinary, true, std::nullopt, "", NEW, ""},
        // Switch: logs and stores nothing; loads answer true with nothing read.
        BackEndCase{"SwitchLoad", BackEnd::Switch, Op::Load, true, true, "", STORED, "load "},
        BackEndCase{"SwitchLoadBinary", BackEnd::Switch, Op::LoadBinary, true, false, "", STORED, "loadBinary "},
        BackEndCase{"SwitchExists", BackEnd::Switch, Op::Exists, true, false, "", STORED, ""},
        BackEndCase{"SwitchDeleteMissing", BackEnd::Switch, Op::Delete, false, true, "", NONE, "delete "},
        BackEndCase{"SwitchDeleteKeepsFile", BackEnd::Switch, Op::Delete, true, true, "", STORED, "delete "},
        BackEndCase{"SwitchSave", BackEnd::Switch, Op::Save, false, std::nullopt, "", NONE, "save "},
        BackEndCase{"SwitchSaveBinary", BackEnd::Switch, Op::SaveBinary, true, std::nullopt, "", STORED, "saveBinary "},
        // Xbox: empty.
        BackEndCase{"XBoxLoad", BackEnd::XBox, Op::Load, true, false, "", STORED, ""},
        BackEndCase{"XBoxLoadBinary", BackEnd::XBox, Op::LoadBinary, true, false, "", STORED, ""},
        BackEndCase{"XBoxExists", BackEnd::XBox, Op::Exists, true, false, "", STORED, ""},
        BackEndCase{"XBoxDeleteMissing", BackEnd::XBox, Op::Delete, false, true, "", NONE, ""},
        BackEndCase{"XBoxSave", BackEnd::XBox, Op::Save, false, std::nullopt, "", NONE, ""}),
    [](const auto& info) { return std::string(info.param.label); });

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

// The three storage back-ends side by side: what each answers and leaves in the file, operation
// by operation. (The plain-file back-end on its own: StorageBackEndFilesTest.)
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/save/SaveDataHandlerSwitch.h"
#include "game/save/SaveDataHandlerTest.h"
#include "game/save/SaveDataHandlerXBox.h"
#include "tests/game/save/SaveTestSupport.h"

namespace quillow {
namespace {

using testing::ReadText;
using testing::WriteText;

// Picks the handler class that Make builds for a row of the table below.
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
  // The plain-file handler needs the folders of the current run, so a world must exist before this
  // is called; the other two take nothing.
  std::unique_ptr<ISaveDataHandlerInterface> Make(BackEnd kind) {
    switch (kind) {
      case BackEnd::Files:
        return std::make_unique<SaveDataHandlerTest>(world().Folders());
      case BackEnd::Switch:
        return std::make_unique<SaveDataHandlerSwitch>();
      case BackEnd::XBox:
        return std::make_unique<SaveDataHandlerXBox>();
    }
    // Reached only by a value outside the enum, as the switch returns for its three names.
    return nullptr;
  }
};

// Runs one operation against one path and then compares four things: the answer, the text read,
// the file on disk and the log. A row therefore also fails on a side effect its operation should
// not have, such as a Switch delete that really removes the file.
TEST_P(BackEndTable, AnswersAndLeavesTheFileAsItsPlatformDoes) {
  const BackEndCase& c = GetParam();
  const std::string path = SavePath("Quillow_1.save");
  if (c.filePresent) WriteText(path, "stored");
  auto backEnd = Make(c.backEnd);
  // The log is compared as a whole below, so entries from starting the run or building the handler
  // must go first.
  world().Log().Clear();

  // Stays empty for Save and SaveBinary, which matches the std::nullopt in their rows; false would
  // mean that the operation answered no.
  std::optional<bool> result;
  std::string output;
  switch (c.op) {
    case Op::Load:
      result = backEnd->Load(output, path);
      break;
    case Op::LoadBinary: {
      auto bytes = backEnd->LoadBinary(path);
      // LoadBinary has no separate yes or no, so whether it returned bytes counts as its answer. A
      // missing file gives false and leaves output at "".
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
      // The same three characters as the text save, so both kinds of save can expect NEW.
      backEnd->SaveBinary({'n', 'e', 'w'}, path);
      break;
  }

  EXPECT_EQ(result, c.result);
  EXPECT_EQ(output, c.output);
  // ReadText gives an empty optional for a missing file and "" for an empty one, so NONE does not
  // match a file that was created but left blank.
  EXPECT_EQ(ReadText(path), c.file);
  if (c.logLine.empty()) {
    EXPECT_TRUE(world().Log().Entries().empty());
  } else {
    // Compares the full list, so a second message fails too. The expected line is the row's prefix
    // plus the path, and a text save adds its content: "save " becomes "save <path> new", while
    // "saveBinary " ends at the path.
    EXPECT_EQ(world().Log().Messages(), std::vector<std::string>{c.logLine + path + (c.op == Op::Save ? " new" : "")});
  }
}

const std::optional<std::string> NONE;
const std::optional<std::string> STORED = "stored";
const std::optional<std::string> NEW = "new";

// The lambda at the end makes the label the last part of the test's name, so labels must be unique
// and hold only letters, digits and underscores. Reading one row: SwitchLoad starts with "stored"
// on disk, expects the answer true, an output still "", the file unchanged and the single log line
// "load " plus the path.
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

}  // namespace
}  // namespace quillow

// Reports waiting in the outbox: a hand-edited outbox never makes a resume write outside the data
// folder, and reports and their folders are the owner's only.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "platform/core/FileIO.h"
#include "tests/game/bugreport/JsonFileEdit.h"
#include "tests/game/bugreport/ReportDeliveryTestSupport.h"

namespace quillow {
namespace {

using testing::EditJsonFile;
using testing::JsonEdit;
using testing::ReportDeliveryTest;
using Failure = FakeTrelloServer::Failure;
using Endpoint = FakeTrelloServer::Endpoint;
namespace fs = std::filesystem;

TEST_F(ReportDeliveryTest, AHandEditedOutboxNeverMakesAResumeWriteOutsideTheDataFolder) {
  struct Case {
    const char* what;
    std::vector<JsonEdit> edits;
  };
  // A sibling of the data folder, named after it. Fresh clears only the data folder, so this path
  // is removed before each case and once more at the end.
  const fs::path outside = Data().parent_path() / ("outside-" + Data().filename().string());
  const Case cases[] = {
      {"report folder up and out", {{"/reportFolderName", "../" + outside.filename().string()}}},
      {"report folder elsewhere", {{"/reportFolderName", outside.string()}}},
      {"an older outbox's whole path elsewhere",
       {{"/reportFolderName", std::nullopt}, {"/reportFolder", outside.string()}}},
      {"attachment name up and out", {{"/attachments/2/name", "../../" + outside.filename().string()}}},
      {"attachment name a folder path", {{"/attachments/2/name", outside.string()}}},
      {"payload elsewhere", {{"/attachments/1/payload", "../../../etc/passwd"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(outside);
    Fresh();
    // Failing the first attachment leaves a card on the server and one report in the outbox, with
    // its attachments still to send.
    server->FailNext(Endpoint::Attachment, Failure::ServerError, 0);
    SendOneThatFails();
    const auto pending = parts.reporter->Outbox().Pending();
    const fs::path file = parts.reporter->Outbox().Folder() / pending[0].id / "report.json";
    EditJsonFile(file, c.edits);

    // The edit is made on disk, so a new world is started to make the reporter read the changed
    // report.json back.
    NewWorld();
    StartReporter(Settings());
    // Either the resume is refused at once (the report stays where it is) or it runs to its end.
    ASSERT_TRUE(WaitFor([&] { return parts.reporter->Outbox().Pending().empty(); }));
    // A few frames more, so that a write made just after the outbox emptied is still seen.
    StepFrames(10);
    EXPECT_FALSE(fs::exists(outside)) << "a resume wrote outside the data folder";
    std::set<std::string> names;
    for (const auto& card : server->Cards())
      for (const auto& a : card.attachments) names.insert(a.name);
    // The name shows the file sent under its own name; the search for "root:", found in a usual
    // passwd file, shows its contents sent under another one.
    EXPECT_EQ(names.count("passwd"), 0u);
    for (const auto& card : server->Cards())
      for (const auto& a : card.attachments) EXPECT_EQ(a.bytes.find("root:"), std::string::npos);
  }
  fs::remove_all(outside);
}

TEST_F(ReportDeliveryTest, ReportsAndTheirFoldersAreTheOwnersOnly) {
  WriteSave();
  StartReporter(Settings());
  // The first attachment goes through and the second fails, so the outbox entry and the local
  // report folder are both on disk to be checked.
  server->FailNext(Endpoint::Attachment, Failure::ServerError, 1);
  SendOneThatFails();
  std::vector<fs::path> files, folders;
  for (const auto& root : {parts.reporter->Outbox().Folder(), ReportFolders("Lamp flickers").at(0)}) {
    // The walk below lists only what is inside a root, so the root itself is added by hand.
    folders.push_back(root);
    for (const auto& e : fs::recursive_directory_iterator(root))
      (e.is_directory() ? folders : files).push_back(e.path());
  }
  // Without a minimum, the loop over the files would pass even if the walk found none.
  EXPECT_GE(files.size(), 4u);
  auto mode = [](const fs::path& p) {
    // Zeroed so that a failed stat gives mode 0, which matches neither 0600 nor 0700 and fails the
    // check.
    struct stat st {};
    ::stat(p.c_str(), &st);
    // st_mode also holds the file type; the mask leaves the nine permission bits.
    return st.st_mode & 0777;
  };
  for (const auto& f : files) EXPECT_EQ(mode(f), 0600u) << f;
  for (const auto& d : folders) EXPECT_EQ(mode(d), 0700u) << d;
  EXPECT_EQ(mode(Data()), 0700u);
}

}  // namespace
}  // namespace quillow

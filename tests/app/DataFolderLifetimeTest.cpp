// The data folder a headless run makes for itself is its own: autoplay and replay remove the
// temporary folder they made when they end, unless asked to keep it (--keep-data) or given a
// folder of the player's (--data-dir); a replay of a scene this build lacks makes no folder at
// all; and a relative --data-dir names one folder for the whole run, wherever it goes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/QuillowProgram.h"
#include "platform/replay/RecordingFile.h"
#include "tests/support/TempFolder.h"

namespace quillow::app {
namespace {

namespace fs = std::filesystem;

struct Ran {
  int code;
  std::string out, err;
};

Ran Quillow(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = RunQuillow(args, out, err);
  return {code, out.str(), err.str()};
}

// The folder named by the "data folder: " line.
fs::path DataFolderOf(const std::string& out) {
  const std::string mark = "data folder: ";
  const auto at = out.find(mark);
  if (at == std::string::npos) return {};
  const std::string line = out.substr(at + mark.size(), out.find('\n', at) - at - mark.size());
  return line.substr(0, line.find(" ("));
}

class DataFolderLifetimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The system's temporary folder is this test's own, so what a run leaves there shows.
    Keep("TMPDIR", temp.String());
    Keep("QUILLOW_DATA_DIR", std::nullopt);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }
  void Keep(const std::string& name, const std::optional<std::string>& value) {
    const char* old = std::getenv(name.c_str());
    saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) ::setenv(name.c_str(), value->c_str(), 1);
    else ::unsetenv(name.c_str());
  }
  std::vector<fs::path> LeftInTemp() const {
    std::vector<fs::path> left;
    for (const auto& e : fs::directory_iterator(temp.Path()))
      if (e.path().filename().string().rfind("quillow-", 0) == 0) left.push_back(e.path());
    return left;
  }

  quillow::testing::TempFolder temp;
  quillow::testing::TempFolder mine;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(DataFolderLifetimeTest, AutoplayAndReplayRemoveTheTemporaryFolderTheyMadeUnlessKeptOrGiven) {
  const std::string recording = (mine.Path() / "slide.qrec").string();
  const fs::path given = mine.Path() / "given";
  const Ran recorded = Quillow({"autoplay", "slide", "--data-dir", given.string(), "--record", recording});
  ASSERT_EQ(recorded.code, 0) << recorded.err;
  EXPECT_TRUE(fs::exists(given / "Quillow_0.save")) << "a folder of the player's stays as it is";

  struct Case {
    std::vector<std::string> args;
    bool kept;
  };
  const Case cases[] = {
      {{"autoplay", "slide"}, false},
      {{"autoplay", "slide", "--keep-data"}, true},
      {{"replay", recording}, false},
      {{"replay", recording, "--keep-data"}, true},
  };
  for (const Case& c : cases) {
    const std::string what = c.args[0] + (c.kept ? " --keep-data" : "");
    SCOPED_TRACE(what);
    const Ran ran = Quillow(c.args);
    ASSERT_EQ(ran.code, 0) << ran.out << ran.err;
    const fs::path folder = DataFolderOf(ran.out);
    ASSERT_FALSE(folder.empty()) << ran.out;
    EXPECT_EQ(folder.parent_path(), temp.Path());
    EXPECT_EQ(fs::exists(folder), c.kept) << folder;
    if (!c.kept) {
      EXPECT_TRUE(LeftInTemp().empty());
    }
    fs::remove_all(folder);
  }
}

TEST_F(DataFolderLifetimeTest, AReplayOfASceneThisBuildLacksMakesNoFolder) {
  const std::string recording = (mine.Path() / "slide.qrec").string();
  ASSERT_EQ(Quillow({"autoplay", "slide", "--data-dir", (mine.Path() / "d").string(), "--record", recording}).code, 0);
  std::string error;
  auto read = RecordingFile::Load(recording, error);
  ASSERT_TRUE(read.has_value()) << error;
  read->runs[0].scene = "nosuchroom";
  const std::string other = (mine.Path() / "other.qrec").string();
  ASSERT_TRUE(RecordingFile::Save(*read, other, error)) << error;

  const Ran ran = Quillow({"replay", other});
  EXPECT_EQ(ran.code, 1);
  EXPECT_NE(ran.err.find("nosuchroom"), std::string::npos) << ran.err;
  EXPECT_TRUE(LeftInTemp().empty()) << "a folder was made for a replay that cannot run";
}

TEST_F(DataFolderLifetimeTest, ARelativeDataDirIsMadeAbsoluteOnce) {
  std::string error;
  const auto options = ParseCommandLine({"autoplay", "--data-dir", "saves/run1"}, error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_EQ(fs::path(options->dataDir), fs::current_path() / "saves" / "run1");
  EXPECT_TRUE(fs::path(options->dataDir).is_absolute());
  // An absolute one is kept as it is.
  const auto absolute = ParseCommandLine({"play", "slide", "--data-dir", "/tmp/quillow-d"}, error);
  ASSERT_TRUE(absolute.has_value()) << error;
  EXPECT_EQ(absolute->dataDir, "/tmp/quillow-d");
}

}  // namespace
}  // namespace quillow::app

// A run never reports success for what it could not write: paths that cannot take the output
// are refused before the run with the path as given, and a snapshot that fails during the run
// makes the exit status non-zero. Every one of these errors is on stderr.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/QuillowProgram.h"
#include "tests/support/TempFolder.h"

namespace quillow::app {
namespace {

// Runs the whole program inside the test through RunQuillow, with its two output streams caught as
// strings, and checks the exit code together with which stream each message lands on. The fixture
// gives each test a temporary folder with a plain file and a data folder in it, and the tests
// build their good and bad paths from these. Exit code 2 stands for a run refused before it began,
// 1 for one that ran but lost some output, and 0 for one that wrote everything.
struct Ran {
  int code;
  std::string out;
  std::string err;
};

Ran Quillow(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunQuillow(args, out, err);
  return {code, out.str(), err.str()};
}

// Holds the paths the tests share. Members are constructed before the constructor's body runs, so
// File() and Data() can already use folder_ there.
class OutputFailureTest : public ::testing::Test {
 protected:
  OutputFailureTest() {
    // The unnamed stream is closed at the end of this statement, so the file is complete on disk
    // before a test uses it.
    std::ofstream(File()) << "not a folder";
    std::filesystem::create_directories(Data());
  }
  std::string File() const { return (folder_.Path() / "a-file").string(); }
  std::string Data() const { return (folder_.Path() / "data").string(); }
  std::string Path(const std::string& name) const { return (folder_.Path() / name).string(); }

  quillow::testing::TempFolder folder_;
};

TEST_F(OutputFailureTest, PathsThatCannotTakeTheOutputAreRefusedBeforeTheRun) {
  struct Case {
    std::vector<std::string> args;
    std::string said;  // the line on stderr
  };
  // No folder can be made beneath a plain file. The message for such a path must name the file
  // that stands in the way as well as the path given.
  const std::string below = File() + "/below";
  // Each text is only the start of the expected message, so the /proc cases can stop before the
  // system's own reason. /proc refuses new folders even to root, which file permissions would not
  // ensure. The replay case names a recording that does not exist, yet the complaint must be about
  // the snapshots: that folder is checked before the recording is read.
  const std::vector<Case> cases{
      {{"autoplay", "slide", "--data-dir", File()},
       "cannot keep the data in --data-dir " + File() + " (it is a file, not a folder)"},
      {{"autoplay", "slide", "--data-dir", below},
       "cannot keep the data in --data-dir " + below + " (" + File() + " is a file, not a folder)"},
      {{"achievements", "--data-dir", File()}, "cannot keep the data in --data-dir " + File()},
      {{"play", "slide", "--data-dir", File()}, "cannot keep the data in --data-dir " + File()},
      {{"autoplay", "slide", "--data-dir", Data(), "--record", "/proc/quillow-nowhere/run.qrec"},
       "cannot write the recording /proc/quillow-nowhere/run.qrec (cannot make the folder /proc/quillow-nowhere"},
      {{"autoplay", "slide", "--data-dir", Data(), "--record", Data()},
       "cannot write the recording " + Data() + " (it is a folder)"},
      {{"autoplay", "slide", "--data-dir", Data(), "--record", below + "/run.qrec"},
       "cannot write the recording " + below + "/run.qrec (" + File() + " is a file, not a folder)"},
      {{"play", "slide", "--data-dir", Data(), "--record", "/proc/quillow-nowhere/run.qrec"},
       "cannot write the recording /proc/quillow-nowhere/run.qrec"},
      {{"autoplay", "slide", "--data-dir", Data(), "--snapshots", "/proc/quillow-nowhere"},
       "cannot write snapshots to /proc/quillow-nowhere (cannot make the folder /proc/quillow-nowhere"},
      {{"autoplay", "slide", "--data-dir", Data(), "--snapshots", File()},
       "cannot write snapshots to " + File() + " (" + File() + " is a file, not a folder)"},
      {{"replay", Path("never-read.qrec"), "--snapshots", File()}, "cannot write snapshots to " + File()},
  };
  for (const Case& c : cases) {
    const Ran ran = Quillow(c.args);
    EXPECT_EQ(ran.code, 2) << c.said;
    EXPECT_EQ(ran.out, "") << c.said << ": nothing ran";
    // rfind with position 0 can match only at the very start, so this means "begins with".
    EXPECT_EQ(ran.err.rfind("quillow: " + c.said, 0), 0u) << ran.err;
    EXPECT_EQ(ran.err.find("staging"), std::string::npos) << ran.err;
  }
}

TEST_F(OutputFailureTest, ASnapshotThatFailsDuringTheRunMakesTheExitNonZero) {
  // The folder takes files, but one snapshot's name is taken by a folder.
  const std::string shots = Path("shots");
  // Creates the snapshot folder as well as a folder named like the first picture. Only that one
  // name is blocked, so exactly one snapshot fails.
  std::filesystem::create_directories(std::filesystem::path(shots) / "slide-start.png");
  const std::string recording = Path("slide.qrec");
  const Ran autoplay =
      Quillow({"autoplay", "slide", "--data-dir", Data(), "--snapshots", shots, "--record", recording});
  // The scene is still solved and reported as such; the lost snapshot alone turns the exit code to
  // 1.
  EXPECT_EQ(autoplay.code, 1) << autoplay.out << autoplay.err;
  EXPECT_NE(autoplay.out.find("slide        solved"), std::string::npos) << autoplay.out;
  EXPECT_EQ(autoplay.out.find("snapshots: "), std::string::npos) << autoplay.out;
  EXPECT_NE(autoplay.err.find("could not write " + shots + "/slide-start.png"), std::string::npos) << autoplay.err;
  EXPECT_NE(autoplay.err.find("1 snapshot(s) could not be written to " + shots), std::string::npos) << autoplay.err;

  // Relies on the run above having written its recording in spite of the failed snapshot.
  const Ran replay = Quillow({"replay", recording, "--snapshots", shots});
  EXPECT_EQ(replay.code, 1) << replay.out << replay.err;
  EXPECT_EQ(replay.out.find("could not write"), std::string::npos) << replay.out;
  EXPECT_EQ(replay.out.find("snapshots: "), std::string::npos) << replay.out;
  EXPECT_NE(replay.err.find("could not write " + shots + "/slide-start.png"), std::string::npos) << replay.err;

  // The same runs with every snapshot written succeed and say where they went.
  const std::string good = Path("good-shots");
  // The test does not create this folder beforehand, so the program has to make it.
  const Ran fine = Quillow({"replay", recording, "--snapshots", good});
  EXPECT_EQ(fine.code, 0) << fine.err;
  EXPECT_NE(fine.out.find("snapshots: " + good + "\n"), std::string::npos) << fine.out;
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(good) / "slide-end.png"));
}

TEST_F(OutputFailureTest, EachCommandSaysWhichDataFolderItUses) {
  const Ran fresh = Quillow({"achievements", "--data-dir", Data()});
  EXPECT_EQ(fresh.out.rfind("data folder: " + Data() + " (from --data-dir)\n", 0), 0u) << fresh.out;
  const Ran given = Quillow({"autoplay", "sigil", "--data-dir", Data()});
  EXPECT_EQ(given.out.rfind("data folder: " + Data() + "\n", 0), 0u) << given.out;
  // The variable could point the program at another folder, so the default is checked only when it
  // is unset.
  if (std::getenv("QUILLOW_DATA_DIR") == nullptr) {
    const Ran own = Quillow({"autoplay", "sigil"});
    EXPECT_EQ(own.out.rfind("data folder: ", 0), 0u) << own.out;
    EXPECT_NE(own.out.find(" (fresh for this run and removed at its end: --keep-data keeps it, --data-dir keeps a "
                           "player's data)\n"),
              std::string::npos)
        << own.out;
    // Cuts the folder's path out of the first line, between "data folder: " and " (fresh", and
    // removes what may be left there. With an error code remove_all does not throw on a file
    // system error, and a path already gone is no error.
    std::error_code ec;
    const std::string line = own.out.substr(0, own.out.find(" (fresh"));
    std::filesystem::remove_all(line.substr(std::string("data folder: ").size()), ec);
  }
}

}  // namespace
}  // namespace quillow::app

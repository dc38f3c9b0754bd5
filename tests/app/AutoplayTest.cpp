// Every built-in scene is solved by its autoplay script through input alone, whatever the seed,
// and the solved lists leave the autosave in the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/DemoSceneCatalog.h"
#include "app/QuillowProgram.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace quillow::app {
namespace {

// Runs the program in-process through RunQuillow, with string streams in place of stdout and
// stderr, and judges it by its exit code, its text and the files it leaves. The seeded test plays
// the full catalog into folders of its own. The tests after it cover failures: a save that cannot
// be written, a scene that does not exist, option values out of range. Where just the reading of
// options matters, ParseCommandLine and MakeWorldConfig are called directly and no scene is
// played.
class AutoplayTest : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayTest, EveryBuiltInSceneIsSolvedAndTheAutosaveIsWritten) {
  // With an empty catalog the loop below would check nothing and the test would still pass.
  ASSERT_FALSE(DemoSceneCatalog().empty());
  quillow::testing::TempFolder folder;
  const auto snapshots = folder.Path() / "snapshots";
  const auto data = folder.Path() / "data";
  std::ostringstream out;
  std::ostringstream err;
  // No scene is named, which means the whole catalog. Neither folder exists yet, so the run has to
  // make both.
  const int code = RunQuillow({"autoplay", "--seed", std::to_string(GetParam()), "--data-dir", data.string(),
                               "--snapshots", snapshots.string()},
                              out, err);
  EXPECT_EQ(code, 0) << out.str() << err.str();
  for (const auto& scene : DemoSceneCatalog()) {
    EXPECT_NE(out.str().find(scene.name), std::string::npos);
    // Pictures are named after their scene: slide has to leave slide-start.png and slide-end.png.
    EXPECT_TRUE(std::filesystem::exists(snapshots / (scene.name + "-start.png"))) << scene.name;
    EXPECT_TRUE(std::filesystem::exists(snapshots / (scene.name + "-end.png"))) << scene.name;
  }
  EXPECT_EQ(out.str().find("NOT SOLVED"), std::string::npos) << out.str();
  // Slot 0 is the autosave. The run shares one data folder, so this shows that an autosave was
  // written, not which scene wrote it.
  EXPECT_TRUE(std::filesystem::exists(data / "Quillow_0.save")) << out.str();
}

// Each seed becomes a test of its own, read back through GetParam().
INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayTest, ::testing::Values(1, 20261223));

// Linux lets nobody, root included, make folders under /proc, so the save fails whoever runs the
// test. The failure has to show in three places: the exit code, the scene's result on stdout and
// the reason on stderr.
TEST(QuillowProgramTest, AScenesFailedSaveIsNotSolvedAndSaysWhyOnStderr) {
  // A data folder that cannot be made. (A data folder that is a file, or below one, is refused
  // before the run: OutputFailureTest.)
  for (const std::string data : {"/proc/quillow-data", "/proc/quillow-data/below"}) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_NE(RunQuillow({"autoplay", "sigil", "--data-dir", data}, out, err), 0) << data;
    EXPECT_NE(out.str().find("NOT SOLVED"), std::string::npos) << data << ": " << out.str();
    EXPECT_NE(err.str().find("sigil is not solved: its save to slot 0 failed"), std::string::npos)
        << data << ": " << err.str();
  }
}

TEST(QuillowProgramTest, AnUnknownSceneIsRefusedOnStderrBeforeAnyFolderIsMade) {
  // The run's temporary folder would go into a system temporary folder of this test's own, where
  // no other run (another test, another program) makes or removes folders meanwhile.
  quillow::testing::TempFolder temp;
  quillow::testing::ScopedEnvironment environment;
  // QUILLOW_DATA_DIR is cleared so that a value inherited from the shell plays no part in the run.
  environment.Set("TMPDIR", temp.String()).Set("QUILLOW_DATA_DIR", std::nullopt);
  // Proves that the override took hold. If temporary folders still went elsewhere, finding this
  // one empty at the end would mean nothing.
  ASSERT_EQ(std::filesystem::temp_directory_path(), temp.Path());
  std::ostringstream out;
  std::ostringstream err;
  // slide exists and nosuch does not: one bad name refuses the whole list, and the empty stdout
  // shows that slide was not played first.
  EXPECT_EQ(RunQuillow({"autoplay", "slide", "nosuch"}, out, err), 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("no scene named 'nosuch'"), std::string::npos) << err.str();
  EXPECT_TRUE(std::filesystem::is_empty(temp.Path())) << "a folder was made before the scene was refused";
}

TEST(QuillowProgramTest, TheScreenComesWithTheDpiAndSafeAreaOfItsDeviceUnlessDpiSaysOtherwise) {
  struct Case {
    std::vector<std::string> args;
    float dpi;
    Rect safe;
  };
  // The upright phone at 400 dpi loses 120 pixels at the bottom and 2340 - 120 - 2160 = 60 at the
  // top. On its side at 320 dpi the bars scale by 320 / 400 = 0.8: 60 becomes 48 on the left, 120
  // becomes 96 on the right, leaving 2340 - 48 - 96 = 2196.
  const std::vector<Case> cases{
      {{"autoplay"}, 160, {}},
      {{"autoplay", "--screen", "1080x2340"}, 400, {0, 120, 1080, 2160}},
      {{"autoplay", "--screen", "2048x1536"}, 264, {}},
      {{"autoplay", "--screen", "3840x2160"}, 0, {}},
      // Another dpi: the phone's bars measured in its pixels.
      {{"autoplay", "--screen", "2340x1080", "--dpi", "320"}, 320, {48, 0, 2196, 1080}},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto options = ParseCommandLine(c.args, error);
    ASSERT_TRUE(options) << error;
    // Just the configuration is built, no host, so the folder is a mere placeholder.
    const WorldConfig config = MakeWorldConfig(*options, "/tmp/unused");
    EXPECT_EQ(config.device.dpi, c.dpi) << c.args.back();
    EXPECT_EQ(config.device.safeArea, c.safe) << c.args.back();
  }
}

TEST(QuillowProgramTest, OptionValuesAreTakenOnlyWhenWrittenWholeAndInRange) {
  struct Case {
    std::vector<std::string> args;
    const char* said;  // part of the error on stderr
  };
  // The values for --seconds are ones a lenient number parser lets through: trailing letters, a
  // leading space, nan, inf, and 1e999, which overflows a double. The screen and dpi rows sit just
  // outside their limits, such as 63 and 8193 for a side.
  const std::vector<Case> cases{
      {{"play", "slide", "--seconds", "2abc"}, "--seconds needs a number of seconds above 0"},
      {{"play", "slide", "--seconds", "-1"}, "--seconds needs"},
      {{"play", "slide", "--seconds", "0"}, "--seconds needs"},
      {{"play", "slide", "--seconds", "nan"}, "--seconds needs"},
      {{"play", "slide", "--seconds", "inf"}, "--seconds needs"},
      {{"play", "slide", "--seconds", "1e999"}, "--seconds needs"},
      {{"play", "slide", "--seconds", " 2"}, "--seconds needs"},
      {{"autoplay", "--screen", "63x63"}, "each side from 64 to 8192 pixels"},
      {{"autoplay", "--screen", "8193x100"}, "each side from 64 to 8192 pixels"},
      {{"autoplay", "--dpi", "abc"}, "--dpi needs a number from 0 to 2000"},
      {{"autoplay", "--dpi", "-1"}, "--dpi needs"},
      {{"autoplay", "--dpi", "2001"}, "--dpi needs"},
      {{"autoplay", "--dpi", "nan"}, "--dpi needs"},
      {{"play", "slide", "--screenshot", "/proc/quillow-nowhere/shot.png"}, "cannot write the screenshot"},
      {{"play", "slide", "--screenshot", "/tmp"}, "cannot write the screenshot /tmp (it is a folder)"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    std::ostringstream err;
    // A bad value ends the run with 2 and an empty stdout, the screenshot path included, so it is
    // refused before anything is reported as played.
    EXPECT_EQ(RunQuillow(c.args, out, err), 2) << c.args.back();
    EXPECT_NE(err.str().find(c.said), std::string::npos) << c.args.back() << ": " << err.str();
    EXPECT_EQ(out.str(), "") << c.args.back();
  }
  std::string error;
  // The accepted side of the limits: 64x8192 has the smallest and the largest side at once. 0.5 is
  // exact in binary, so it can be compared with ==.
  const auto options = ParseCommandLine({"play", "slide", "--seconds", "0.5", "--screen", "64x8192"}, error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_EQ(options->seconds, 0.5);
  EXPECT_EQ(options->screenWidth, 64);
  EXPECT_EQ(options->screenHeight, 8192);
}

TEST(QuillowProgramTest, BadCommandLinesAreRefusedWithTheUsage) {
  const std::vector<std::vector<std::string>> cases{{"fly"},
                                                    {"autoplay", "--seed", "x"},
                                                    {"--screen", "10"},
                                                    {"play", "slide", "circle"},
                                                    {"autoplay", "--platform", "Amiga"},
                                                    {"autoplay", "nowhere"}};
  // Exit codes alone are compared here; CommandLineTest holds the exact wording for fly and Amiga.
  for (const auto& args : cases) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunQuillow(args, out, err), 2) << args.front();
  }
}

}  // namespace
}  // namespace quillow::app

// Every built-in scene is solved by its autoplay script through input alone, whatever the seed,
// and the solved lists leave the autosave in the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/DemoSceneCatalog.h"
#include "app/QuillowProgram.h"
#include "tests/support/TempFolder.h"

namespace quillow::app {
namespace {

class AutoplayTest : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayTest, EveryBuiltInSceneIsSolvedAndTheAutosaveIsWritten) {
  ASSERT_FALSE(DemoSceneCatalog().empty());
  quillow::testing::TempFolder folder;
  const auto snapshots = folder.Path() / "snapshots";
  const auto data = folder.Path() / "data";
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunQuillow({"autoplay", "--seed", std::to_string(GetParam()), "--data-dir", data.string(),
                               "--snapshots", snapshots.string()},
                              out, err);
  EXPECT_EQ(code, 0) << out.str() << err.str();
  for (const auto& scene : DemoSceneCatalog()) {
    EXPECT_NE(out.str().find(scene.name), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(snapshots / (scene.name + "-start.png"))) << scene.name;
    EXPECT_TRUE(std::filesystem::exists(snapshots / (scene.name + "-end.png"))) << scene.name;
  }
  EXPECT_EQ(out.str().find("NOT SOLVED"), std::string::npos) << out.str();
  EXPECT_TRUE(std::filesystem::exists(data / "Quillow_0.save")) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayTest, ::testing::Values(1, 20261223));

TEST(QuillowProgramTest, BadCommandLinesAreRefusedWithTheUsage) {
  const std::vector<std::vector<std::string>> cases{
      {"fly"}, {"autoplay", "--seed", "x"}, {"--screen", "10"}, {"play"}, {"autoplay", "--platform", "Amiga"},
      {"autoplay", "nowhere"}};
  for (const auto& args : cases) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunQuillow(args, out, err), 2) << args.front();
  }
}

}  // namespace
}  // namespace quillow::app

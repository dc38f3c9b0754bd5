// The shell scene is played to its end on a landscape phone, a tablet and a portrait phone, and
// pictures its four non-Latin languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/QuillowProgram.h"
#include "tests/support/TempFolder.h"

namespace quillow::app {
namespace {

class ShellSceneTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ShellSceneTest, PlaysThroughOnThisScreenShape) {
  {
    const char* screen = GetParam();
    quillow::testing::TempFolder folder;
    const auto snapshots = folder.Path() / "snapshots";
    std::ostringstream out, err;
    const int code = RunQuillow({"autoplay", "shell", "--screen", screen, "--data-dir", (folder.Path() / "data").string(),
                                 "--snapshots", snapshots.string()},
                                out, err);
    EXPECT_EQ(code, 0) << screen << "\n" << out.str() << err.str();
    EXPECT_EQ(out.str().find("NOT SOLVED"), std::string::npos) << screen;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "Quillow_0.save")) << screen;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "Quillow_1.save")) << screen;  // saved by hand
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "Quillow_1.jpg")) << screen;
    for (const char* picture : {"language-russian", "language-korean", "language-chinese", "language-japanese",
                                "saved-after-talk", "credits", "save-menu", "load-menu"})
      EXPECT_TRUE(std::filesystem::exists(snapshots / (std::string("shell-") + picture + ".png"))) << screen << picture;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ShellSceneTest, ::testing::Values("1920x1080", "2048x1536", "1080x2340"));

}  // namespace
}  // namespace quillow::app

// The README's "Adding a scene" snippets compile (tests/CMakeLists.txt builds them into this
// program from the README itself) and do what the README says: the scene loads with its board,
// and the built-in scene's autoplay script plays it headless.
#include <gtest/gtest.h>

#include "app/AutoplayDriver.h"
#include "app/DemoScene.h"
#include "game/puzzles/mechanical/slide/SlidePuzzleController.h"
#include "platform/host/headless/HeadlessHost.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
void AddStudy(World& world);  // README.md
namespace app {
DemoScene MakeStudyScene();  // README.md
}  // namespace app

namespace {

class ReadmeSnippetTest : public testing::WorldFixture {};

TEST_F(ReadmeSnippetTest, TheStudyLoadsWithItsBoard) {
  AddStudy(world());
  StepFrames(2);
  EXPECT_EQ(world().ActiveSceneName(), "Study");
  ASSERT_NE(world().Find("SlideBoard"), nullptr);
  EXPECT_NE(world().Find("SlideBoard")->GetComponent<SlidePuzzleController>(), nullptr);
}

TEST_F(ReadmeSnippetTest, TheBuiltInStudyIsPlayedByItsScript) {
  const app::DemoScene scene = app::MakeStudyScene();
  EXPECT_EQ(scene.name, "study");
  world().RegisterScene(scene.name, scene.build);
  world().LoadSceneNow(scene.name);
  StepFrames(1);
  app::AutoplayDriver driver(host());
  std::vector<std::string> snapshots;
  driver.onSnapshot = [&](const std::string& label) { snapshots.push_back(label); };
  EXPECT_TRUE(scene.autoplay(driver));
  EXPECT_EQ(snapshots, std::vector<std::string>{"after-a-look"});
}

}  // namespace
}  // namespace quillow

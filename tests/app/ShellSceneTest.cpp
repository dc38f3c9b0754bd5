// The shell scene is played to its end on a landscape phone, a tablet and a portrait phone, and
// pictures its four non-Latin languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/DemoSceneCatalog.h"
#include "app/QuillowProgram.h"
#include "platform/framework/Framework.h"
#include "platform/framework/Menu.h"
#include "platform/framework/MenuSystem.h"
#include "platform/host/headless/HeadlessHost.h"
#include "tests/support/TempFolder.h"

namespace quillow::app {
namespace {

// The shell scene is tested from two sides. One suite runs the whole program in this process
// through its command line and judges it by exit code, printed text and the files it leaves. The
// other builds a world itself, loads the scene ten times and compares the device panel with how it
// looked after the first load, then turns the screen. Every run writes to a temporary folder of
// its own, so no saved game carries over between them.
class ShellSceneTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ShellSceneTest, PlaysThroughOnThisScreenShape) {
  {
    const char* screen = GetParam();
    quillow::testing::TempFolder folder;
    const auto snapshots = folder.Path() / "snapshots";
    std::ostringstream out, err;
    // The program writes to the two streams given here, so its whole output can be shown when the
    // exit code is wrong.
    const int code = RunQuillow({"autoplay", "shell", "--screen", screen, "--data-dir",
                                 (folder.Path() / "data").string(), "--snapshots", snapshots.string()},
                                out, err);
    EXPECT_EQ(code, 0) << screen << "\n" << out.str() << err.str();
    EXPECT_EQ(out.str().find("NOT SOLVED"), std::string::npos) << screen;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "Quillow_0.save")) << screen;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "Quillow_1.save")) << screen;  // saved by hand
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "Quillow_1.jpg")) << screen;
    // A snapshot's file name is the scene's name, a dash, the snapshot's name and ".png".
    for (const char* picture : {"language-russian", "language-korean", "language-chinese", "language-japanese",
                                "saved-after-talk", "credits", "save-menu", "load-menu"})
      EXPECT_TRUE(std::filesystem::exists(snapshots / (std::string("shell-") + picture + ".png"))) << screen << picture;
  }
}

// The framework's menus are kept for the whole run, so the shell entered again finds the device
// panel its start-up settings sized the last time: every entry must size it as the first did.
struct DeviceMenuShape {
  const char* name;
  int width, height;
  float panelShare;  // of the shorter side: 62 % on a tablet, 73 % on a phone
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as the
// struct. Without it a failing case is printed as raw bytes.
void PrintTo(const DeviceMenuShape& shape, std::ostream* os) { *os << shape.name; }

class ShellReloadTest : public ::testing::TestWithParam<DeviceMenuShape> {};

// The numbers are copied out of the menu, so they still hold the first load's state after the
// scene has been loaded again.
struct MenuLook {
  Vector2 manualSize;
  std::map<std::string, std::vector<float>> elements;  // slot size, position, font scale
};

// Elements are keyed by title, and try_emplace keeps the first of two with the same title. A
// doubled element therefore does not show here; the element counts in the test catch it.
MenuLook LookOf(const Menu& menu) {
  MenuLook look{menu.manualSize, {}};
  for (const auto& element : menu.Elements())
    look.elements.try_emplace(element->Title(),
                              std::vector<float>{element->slotSize.x, element->slotSize.y, element->relativePosition.x,
                                                 element->relativePosition.y, element->fontScaleFactor});
  return look;
}

TEST_P(ShellReloadTest, EnteredTenTimesTheDevicePanelIsSizedAsTheFirstTime) {
  const DeviceMenuShape& shape = GetParam();
  const DemoScene* shell = nullptr;
  for (const DemoScene& scene : DemoSceneCatalog())
    if (scene.name == "shell") shell = &scene;
  ASSERT_NE(shell, nullptr);
  quillow::testing::TempFolder folder;
  AppOptions options;
  options.screenWidth = shape.width;
  options.screenHeight = shape.height;
  WorldConfig config = MakeWorldConfig(options, (folder.Path() / "data").string());
  config.settleBackgroundJobsEachFrame = true;
  HeadlessHost host(config);
  World& world = host.GetWorld();
  world.RegisterScene(shell->name, shell->build);
  // The menu is looked up anew at each call, so no reference is held across a scene load.
  const auto panel = [&]() -> const Menu& { return *world.Get<Framework>().Menus().Find("ShieldHarmonica"); };

  world.LoadSceneNow(shell->name);
  host.StepFrames(3);
  const MenuLook first = LookOf(panel());
  // Counted after the first load, as the measure for the nine that follow.
  std::map<std::string, std::size_t> elementCounts;
  for (const char* title : {"Keepables", "Conversation", "Subtitles", "Language", "ShieldHarmonica"}) {
    const Menu* menu = world.Get<Framework>().Menus().Find(title);
    ASSERT_NE(menu, nullptr) << title;
    elementCounts[title] = menu->Elements().size();
  }
  const float shortSide = static_cast<float>(std::min(shape.width, shape.height));
  // The phone's panel is 0.73 x 1080 = 788.4 pixels high, the tablet's 0.62 x 1536 = 952.3.
  EXPECT_NEAR(first.manualSize.y, shape.panelShare * shortSide, 0.5f) << shape.name;
  EXPECT_NEAR(first.manualSize.x, first.manualSize.y, 0.5f) << shape.name << ": the square panel keeps its shape";
  ASSERT_TRUE(first.elements.count("Title"));
  // Text must grow by the same factor as the panel. On the phone d is 788.4 / 400 = 1.971, so the
  // font scale 0.6 becomes about 1.183. Index 4 below is the font scale in LookOf's order.
  const float d = shape.panelShare * shortSide / 400;  // the panel is made 400 pixels high
  EXPECT_NEAR(first.elements.at("Title")[4], 0.6f * d, 1e-4f) << shape.name;
  EXPECT_NEAR(first.elements.at("OK")[4], 0.6f * d, 1e-4f) << shape.name;

  // The load above was the first, so this makes ten. Sizing the kept panel from its present state
  // instead of its original one would grow it each time: the phone's font scale would go from
  // 1.183 to about 2.33 on the second load.
  for (int load = 2; load <= 10; ++load) {
    world.LoadSceneNow(shell->name);
    host.StepFrames(3);
    const MenuLook again = LookOf(panel());
    EXPECT_EQ(again.manualSize, first.manualSize) << shape.name << " load " << load;
    for (const auto& [title, count] : elementCounts)
      EXPECT_EQ(world.Get<Framework>().Menus().Find(title)->Elements().size(), count)
          << shape.name << " load " << load << ": the kept menu " << title << " got its elements again";
    for (const auto& [title, numbers] : first.elements) {
      ASSERT_TRUE(again.elements.count(title)) << title;
      // The floats are compared exactly, so even a small rounding drift from one load to the next
      // fails.
      EXPECT_EQ(again.elements.at(title), numbers) << shape.name << " load " << load << " " << title;
    }
  }
  // A later screen change still lays the kept panel out inside the new screen's safe area.
  world.Screen().SetSize(shape.height, shape.width);
  // Width and height have just been swapped, so the safe area is read only now. No frame is
  // stepped in between: the panel's rectangle must already fit the turned screen.
  const Rect safe = world.Screen().SafeArea();
  const Rect laidOut = panel().ScreenRect();
  EXPECT_GE(laidOut.x, safe.x - 0.5f) << shape.name;
  EXPECT_LE(laidOut.XMax(), safe.XMax() + 0.5f) << shape.name;
  EXPECT_GE(laidOut.y, safe.y - 0.5f) << shape.name;
  EXPECT_LE(laidOut.YMax(), safe.YMax() + 0.5f) << shape.name;
}

INSTANTIATE_TEST_SUITE_P(Devices, ShellReloadTest,
                         ::testing::Values(DeviceMenuShape{"phone", 1920, 1080, 0.73f},
                                           DeviceMenuShape{"tablet", 2048, 1536, 0.62f}),
                         [](const ::testing::TestParamInfo<DeviceMenuShape>& info) {
                           // The name becomes part of the test's name, where GoogleTest takes only
                           // letters, digits and underscores.
                           return std::string(info.param.name);
                         });

// Each string goes unchanged to the program as its --screen argument. Without a naming function
// these runs are numbered from 0.
INSTANTIATE_TEST_SUITE_P(Screens, ShellSceneTest, ::testing::Values("1920x1080", "2048x1536", "1080x2340"));

}  // namespace
}  // namespace quillow::app

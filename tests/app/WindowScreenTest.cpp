// The window follows the game's screen: `quillow play --screen 1920x1080` under a virtual
// display of that size opens a 1920 x 1080 window and its screenshot is at the game's own
// resolution; a window turned from landscape to portrait lays the room out again before the next
// frame; and play without a display fails at once.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <string>

#include "platform/core/FileIO.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"
#include "tests/support/TempFolder.h"

#ifdef QUILLOW_HAVE_WINDOW
#include "app/AppOptions.h"
#include "app/DemoSceneCatalog.h"
#include "platform/host/window/WindowHost.h"
#include "platform/render/CameraFit.h"
#endif

namespace {

bool HaveCommand(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Width and height of a PNG file, or (0, 0).
std::pair<int, int> PngSize(const std::filesystem::path& path) {
  const std::optional<std::string> file = quillow::ReadWholeFile(path);
  if (!file) return {0, 0};
  const quillow::DecodedImage image = quillow::ImageCodec::Decode(
      std::span(reinterpret_cast<const std::uint8_t*>(file->data()), file->size()), quillow::Texture::MAX_SIDE);
  return image.Ok() ? std::pair{image.width, image.height} : std::pair{0, 0};
}

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(WindowScreenTest, OpenedAtTheScreenSizeTheWindowAndItsScreenshotHaveThatSize) {
  if (!HaveCommand("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (test.sh installs it)";
  struct Case {
    const char* screen;
    int width;
    int height;
  };
  // A 1920 x 1080 desktop: the first fits it, the second is made smaller to fit, keeping its shape.
  const Case cases[] = {{"1920x1080", 1920, 1080}, {"1080x2340", 498, 1080}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    quillow::testing::TempFolder folder;
    const auto shot = folder.Path() / "window.png";
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1920x1080x24' ") +
                                QUILLOW_BINARY + " play sigil --screen " + c.screen + " --seconds 1 --screenshot " +
                                shot.string() + " --data-dir " + (folder.Path() / "data").string() + " > " +
                                (folder.Path() / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << Slurp(folder.Path() / "out.txt");
    EXPECT_EQ(PngSize(shot), (std::pair{c.width, c.height}));
  }
}

TEST(WindowScreenTest, PlayWithoutADisplayFailsAtOnceAndSaysWhy) {
  quillow::testing::TempFolder folder;
  const auto out = folder.Path() / "out.txt";
  const auto err = folder.Path() / "err.txt";
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 ") + QUILLOW_BINARY +
                              " play slide --data-dir " + (folder.Path() / "data").string() + " > " + out.string() +
                              " 2> " + err.string();
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "124 means it ran until the timeout";
  EXPECT_NE(Slurp(err).find("needs a display"), std::string::npos) << Slurp(err);
  EXPECT_EQ(Slurp(out).find("playing"), std::string::npos) << Slurp(out);
}

#ifdef QUILLOW_HAVE_WINDOW
TEST(WindowScreenTest, AWindowTurnedToPortraitLaysTheRoomOutAgainBeforeTheNextFrame) {
  using namespace quillow;
  quillow::testing::TempFolder folder;
  app::AppOptions options;
  options.screenWidth = 1920;
  options.screenHeight = 1080;
  World world(app::MakeWorldConfig(options, (folder.Path() / "data").string()));
  WindowHostOptions windowOptions;
  windowOptions.hidden = true;
  windowOptions.seconds = 0.2;
  windowOptions.screenshotPath = (folder.Path() / "turned.png").string();
  WindowHost host(world, windowOptions);
  if (!host.Open()) GTEST_SKIP() << host.Error();
  EXPECT_EQ(host.PixelSize(), Vector2(1920, 1080));
  EXPECT_EQ(world.Screen().Width(), 1920);
  for (const auto& scene : app::DemoSceneCatalog())
    if (scene.name == "sigil") world.RegisterScene(scene.name, scene.build);
  ASSERT_TRUE(world.LoadSceneNow("sigil"));
  world.Step(0.016f);
  CameraFit* fit = world.FindObjectOfType<CameraFit>();
  ASSERT_NE(fit, nullptr);
  const float lying = fit->PixelsPerUnit();

  host.ResizeWindow(540, 1170);
  // Laid out again at once, before any frame ran.
  EXPECT_EQ(world.Screen().Width(), 540);
  EXPECT_EQ(world.Screen().Height(), 1170);
  const Rect area = fit->AreaOnScreen();
  const Rect safe = world.Screen().SafeArea();
  EXPECT_GE(area.x, safe.x - 1);
  EXPECT_LE(area.XMax(), safe.XMax() + 1);
  EXPECT_GE(area.y, safe.y - 1);
  EXPECT_LE(area.YMax(), safe.YMax() + 1);
  EXPECT_LT(fit->PixelsPerUnit(), lying);
  // Full screen and back (F11 or alt+enter in the window): the game follows the window's size.
  host.SetFullscreen(true);
  EXPECT_TRUE(host.IsFullscreen());
  EXPECT_EQ(Vector2(static_cast<float>(world.Screen().Width()), static_cast<float>(world.Screen().Height())),
            host.PixelSize());
  host.SetFullscreen(false);
  EXPECT_FALSE(host.IsFullscreen());
  host.ResizeWindow(540, 1170);
  ASSERT_EQ(host.Run(), 0) << host.Error();
  EXPECT_EQ(PngSize(folder.Path() / "turned.png"), (std::pair{540, 1170}));
}
#endif

}  // namespace

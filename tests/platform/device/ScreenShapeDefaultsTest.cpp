// What a device of each screen shape reports: its dpi, its safe area and whether a finger taps it.
#include <gtest/gtest.h>

#include "platform/device/ScreenInfo.h"
#include "platform/device/ScreenShapeDefaults.h"

namespace quillow {
namespace {

TEST(ScreenShapeDefaultsTest, EachShapeHasTheDpiSafeAreaAndTouchSizeOfItsDevice) {
  struct Case {
    int width, height;
    float dpi;
    Rect safe;
    float touchMillimetres;
  };
  const Case cases[] = {
      {1280, 720, 160, {}, 0},
      {1920, 1080, 160, {}, 0},
      {3840, 2160, 0, {}, 0},
      // A phone's cut-out (24 dp) and home-button bar (48 dp) at 400 dpi: 60 and 120 pixels.
      {2340, 1080, 400, {60, 0, 2160, 1080}, 9},
      {1080, 2340, 400, {0, 120, 1080, 2160}, 9},
      {2048, 1536, 264, {}, 9},
      {1536, 2048, 264, {}, 9},
      {1280, 800, 216, {}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(ScreenShapeDefaults::Dpi(c.width, c.height), c.dpi);
    EXPECT_EQ(ScreenShapeDefaults::SafeArea(c.width, c.height, c.dpi), c.safe);
    EXPECT_EQ(ScreenShapeDefaults::TouchTargetMillimetres(c.width, c.height, c.dpi), c.touchMillimetres);
  }
}

TEST(ScreenShapeDefaultsTest, A16By9ScreenIsTouchedOnlyWhenItIsHeldInTheHand) {
  struct Case {
    int width, height;
    float dpi;
    float touchMillimetres;
  };
  const Case cases[] = {
      {1920, 1080, 160, 0},   // a television box
      {3840, 2160, 0, 0},     // a 4K box that reports no dpi
      {1920, 1080, 96, 0},    // a monitor
      {1920, 1080, 199, 0},   //
      {1920, 1080, 200, 9},   // an 11-inch 16 : 9 tablet
      {1920, 1080, 440, 9},   // a 5-inch 16 : 9 phone
      {1080, 1920, 440, 9},   // the same upright
      {1920, 1080, 2000, 0},  // no device is that dense: as a box that reports nonsense
      {2048, 1536, 96, 9},    // the tablet and phone shapes are touched at any dpi
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.dpi));
    EXPECT_EQ(ScreenShapeDefaults::TouchTargetMillimetres(c.width, c.height, c.dpi), c.touchMillimetres);
  }
}

TEST(ScreenShapeDefaultsTest, AScreenWithoutAPlausibleDpiMeasuresMillimetresAt150) {
  DeviceConfig device;
  device.screenWidth = 3840;
  device.screenHeight = 2160;
  device.dpi = 0;
  ScreenInfo screen(device);
  EXPECT_NEAR(screen.PixelsOfMillimetres(25.4f), 150, 1e-3f);
  screen.SetDpi(400);
  EXPECT_NEAR(screen.PixelsOfMillimetres(9), 9 / 25.4f * 400, 1e-3f);
}

TEST(ScreenShapeDefaultsTest, EveryChangeOfTheScreenIsRaisedAndCounted) {
  DeviceConfig device;
  device.safeArea = {0, 0, 1920, 1000};
  ScreenInfo screen(device);
  int raised = 0;
  auto changed = screen.Changed.Subscribe([&] { ++raised; });
  screen.SetSize(1080, 1920);
  // The old safe area no longer fits the turned screen: the whole screen is safe.
  EXPECT_EQ(screen.SafeArea(), (Rect{0, 0, 1080, 1920}));
  screen.SetSize(1080, 2340, {0, 120, 1080, 2160});
  EXPECT_EQ(screen.SafeArea(), (Rect{0, 120, 1080, 2160}));
  screen.SetDpi(400);
  EXPECT_EQ(raised, 3);
  EXPECT_EQ(screen.Revision(), 3);
  EXPECT_TRUE(screen.IsPortrait());
}

}  // namespace
}  // namespace quillow

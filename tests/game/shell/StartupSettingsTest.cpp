// Start-up: the landscape screen sides and the device tests, the menu sizes for the screen, and
// the language of the first start.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/input/ControllerInputModule.h"
#include "game/shell/StartupSettings.h"
#include "platform/device/PreferenceStore.h"
#include "platform/framework/Framework.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// Tests that start the game on a made-up device. A test picks the screen with Device, creates
// menus where it needs them, then loads a scene holding a StartupSettings component and steps one
// frame so that the component can do its work.
class StartupSettingsTest : public testing::WorldFixture {
 protected:
  // Replaces the world with one on this screen. The answers of StartupSettings are kept for a run,
  // so a test that wants them worked out again from other sides needs a new world, not just a new
  // screen size.
  World& Device(int width, int height, float dpi = 160, Rect safeArea = {}) {
    WorldConfig config = DefaultConfig();
    config.device.screenWidth = width;
    config.device.screenHeight = height;
    config.device.dpi = dpi;
    config.device.safeArea = safeArea;
    return NewWorld(config);
  }
  // Looked up at the time of the call, so it follows the world that Device or NewWorld built last.
  Framework& fw() { return world().Get<Framework>(); }
};

TEST_F(StartupSettingsTest, ScreenSidesAndDeviceTestsOverScreensAndDpi) {
  struct Case {
    int width, height;
    float dpi;
    Rect safeArea;
    bool tablet, reducedSafeArea;
  };
  // The size in inches is the diagonal in pixels divided by the dpi: 2048 x 1536 has a diagonal of
  // 2560, and 2560 / 264 is 9.7. For 700 x 400 it is 806 / 150 = 5.37, which lies between the two
  // limits, so the same screen is a tablet with a stated dpi and none without one. An empty safe
  // area and one as large as the screen both count as not reduced.
  const Case cases[] = {
      {2048, 1536, 264, {}, true, false},                   // 9.7 inch tablet
      {1536, 2048, 264, {0, 0, 1536, 2048}, true, false},   // the same, reported in portrait
      {1920, 1080, 480, {}, false, false},                  // 4.6 inch phone
      {1080, 2340, 420, {0, 0, 1080, 2340}, true, false},   // a portrait safe area as large as the screen
      {1080, 2340, 420, {0, 80, 1080, 2200}, true, true},   // a notch
      {2340, 1080, 420, {100, 0, 2140, 1080}, true, true},  // the notch in landscape
      {1280, 800, 0, {}, true, false},                      // dpi 0: density 150, 10.06 inch
      {700, 400, 150, {}, true, false},                     // 5.37 inch, plausible dpi: over 5.0
      {700, 400, 0, {}, false, false},                      // the same with no dpi: not over 5.5
      {640, 360, 2000, {}, false, false},                   // an implausible dpi counts as 150
  };
  for (const Case& c : cases) {
    Device(c.width, c.height, c.dpi, c.safeArea);
    const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + "@" + std::to_string(c.dpi);
    // The width is the longer side whichever way the device reports itself, so 1080 x 2340 and
    // 2340 x 1080 give the same landscape pair.
    EXPECT_EQ(StartupSettings::ScreenW(), static_cast<float>(std::max(c.width, c.height))) << name;
    EXPECT_EQ(StartupSettings::ScreenH(), static_cast<float>(std::min(c.width, c.height))) << name;
    EXPECT_EQ(StartupSettings::IsTablet(), c.tablet) << name;
    EXPECT_EQ(StartupSettings::HasVirtualHomeButton(), c.reducedSafeArea) << name;
  }
}

TEST_F(StartupSettingsTest, AnswersAreKeptForTheRunAndSharedWithTheInputModule) {
  World& w = Device(1080, 2340, 420);
  // This first question fixes the answers for the run, the screen sides included: ScreenW is first
  // asked for after the resize below and still gives 2340.
  EXPECT_FALSE(StartupSettings::HasVirtualHomeButton());
  w.Screen().SetSize(800, 600);
  // A safe area 700 wide on a screen 800 wide would count as reduced if the test were made again,
  // so the second false shows that the kept answer is used.
  w.Screen().SetSafeArea({0, 0, 700, 600});
  EXPECT_EQ(StartupSettings::ScreenW(), 2340);
  EXPECT_FALSE(StartupSettings::HasVirtualHomeButton()) << "computed once per run";
  // The input module places its cursor on the same landscape sides.
  ControllerInputModule::SetCursorPositionManuallyAsAreaOnScreen({0.5f, 0.25f}, false);
  // Half of 2340 is 1170. The vertical share is counted from the opposite edge: (1 - 0.25) * 1080
  // = 810. With the new size of 800 x 600 the cursor would stand elsewhere.
  EXPECT_EQ(w.Get<Framework>().Cursor().GamepadCursorPosition(), Vector2(1170, 810));
  // Drops the kept answers, after which the sides and the safe area are read from the resized
  // screen.
  StartupSettings::ResetStatics();
  EXPECT_EQ(StartupSettings::ScreenW(), 800);
  EXPECT_TRUE(StartupSettings::HasVirtualHomeButton());
}

TEST_F(StartupSettingsTest, DeviceMenusGrowToTheirShareOfTheScreenAndTheirElementsWithThem) {
  Device(1920, 1080);
  // The absolute-pixel menu of 600 x 400 on a phone screen goes to 73 % of the height.
  Menu& pixels = fw().Menus().CreateMenu("ShieldHarmonica");
  pixels.sizeType = MenuSizeType::AbsolutePixels;
  pixels.manualSize = {600, 400};
  MenuElement& knob = pixels.AddElement("Knob");
  knob.relativePosition = {10, 5};
  knob.slotSize = {20, 10};
  MenuElement& unsized = pixels.AddElement("NotYetSized");
  // An element without a size of its own, to reach the branch that falls back on the slot size.
  unsized.sizeType = ElementSizeType::Automatic;
  unsized.relativePosition = {4, 6};
  unsized.slotSize = {3, 2};
  pixels.Recalculate();
  // Comes after Recalculate so that the start-up code meets the element with a size of zero.
  unsized.SetSize({0, 0});
  // A manual menu in percent: 40 % high becomes 80 %, so everything in it doubles.
  Menu& percent = fw().Menus().CreateMenu("CaptainPuzzle");
  percent.sizeType = MenuSizeType::Manual;
  percent.manualSize = {50, 40};
  MenuElement& dial = percent.AddElement("Dial");
  dial.relativePosition = {10, 10};
  dial.slotSize = {10, 5};
  percent.Recalculate();
  Menu& kew = fw().Menus().CreateMenu("Kew3");
  kew.manualSize = {70, 50};
  // The menus have to exist with their first sizes before this scene is loaded, because the
  // component resizes what it finds when it starts.
  LoadScene("Room", [](World& w) { w.CreateObject("StartupSettings").AddComponent<StartupSettings>(); });
  StepFrames(1);

  // The growth factor is the wanted share of the height over the present one: 400 / 1080 is 0.370,
  // and 0.73 / 0.370 is 1.971. The width takes the same factor, 600 to 1182.6, so the menu keeps
  // its proportions.
  const float d = 0.73f / (400.0f / 1080.0f);
  EXPECT_NEAR(d, 1.971f, 0.001f);
  EXPECT_EQ(pixels.sizeType, MenuSizeType::AbsolutePixels);
  EXPECT_NEAR(pixels.manualSize.x, 1182.6f, 0.1f);
  EXPECT_NEAR(pixels.manualSize.y, 788.4f, 0.1f);
  EXPECT_NEAR(knob.slotSize.x, 20 * d, 1e-3f);
  EXPECT_NEAR(knob.slotSize.y, 10 * d, 1e-3f);
  EXPECT_NEAR(knob.fontScaleFactor, d, 1e-4f);
  EXPECT_NEAR(knob.relativePosition.x, 10 * d, 1e-3f);
  EXPECT_NEAR(knob.relativePosition.y, 5 * d, 1e-3f);
  // A zero size takes the slot size, and the position is scaled from the corner (position + 0).
  EXPECT_NEAR(unsized.relativePosition.x, 4 * d, 1e-3f);

  // The percent menu ends up in pixels: 50 % wide doubles to 100 % of 1920, and 40 % high doubles
  // to 80 % of 1080, which is 864.
  EXPECT_EQ(percent.sizeType, MenuSizeType::AbsolutePixels);
  EXPECT_NEAR(percent.manualSize.x, 1920, 0.1f);
  EXPECT_NEAR(percent.manualSize.y, 864, 0.1f);
  EXPECT_NEAR(dial.slotSize.x, 20, 1e-3f) << "percent read as percent: elements grow with the menu";
  EXPECT_NEAR(dial.fontScaleFactor, 2, 1e-4f);

  // The height alone is replaced, 50 by 20; the width of 70 stays.
  EXPECT_EQ(kew.manualSize, Vector2(70, 20)) << "a full screen takes the full-screen height";
  // The cursor starts half-way across, 960 of 1920, and at a fifth of the height, 216 of 1080.
  EXPECT_EQ(fw().Cursor().GamepadCursorPosition(), Vector2(960, 216));
  EXPECT_TRUE(fw().Cursor().CursorSystemOn());
}

TEST_F(StartupSettingsTest, TabletsAndReducedSafeAreasTakeTheirOwnSizes) {
  // Both conditions hold here: 9.7 inches across, and a safe area 1900 long on a side of 2048. The
  // sizes below are those for the two together.
  Device(1536, 2048, 264, {0, 0, 1536, 1900});
  Menu& harmonica = fw().Menus().CreateMenu("ShieldHarmonica");
  harmonica.sizeType = MenuSizeType::AbsolutePixels;
  harmonica.manualSize = {600, 400};
  Menu& kew = fw().Menus().CreateMenu("MakingQC1C");
  kew.manualSize = {70, 50};
  LoadScene("Room", [](World& w) { w.CreateObject("StartupSettings").AddComponent<StartupSettings>(); });
  StepFrames(1);
  // The share is taken of the landscape height, the shorter side, although the device reports
  // portrait: 0.62 * 1536 = 952.3, not 0.62 * 2048.
  EXPECT_NEAR(harmonica.manualSize.y, 0.62f * 1536, 0.1f);
  EXPECT_EQ(kew.manualSize, Vector2(70, 25));
}

TEST_F(StartupSettingsTest, TheFirstStartTakesTheSystemLanguageLaterStartsKeepTheirs) {
  // A stored language of 0 means that none has been chosen. The system language then decides even
  // if the game has run before, as in the Korean row; the Russian row keeps its stored 3.
  struct Case {
    SystemLanguage system;
    bool startedBefore;
    int storedLanguage;
    int expected;
  };
  const Case cases[] = {
      {SystemLanguage::Portuguese, false, 0, 6},
      {SystemLanguage::Russian, true, 3, 3},
      {SystemLanguage::Korean, true, 0, 8},
      {SystemLanguage::English, false, 0, 1},
      {SystemLanguage::Dutch, false, 0, 1},
      {SystemLanguage::Unknown, false, 0, 1},
      {SystemLanguage::ChineseTraditional, false, 0, 9},
      {SystemLanguage::ChineseSimplified, false, 0, 9},
      {SystemLanguage::Japanese, false, 0, 10},
      {SystemLanguage::German, false, 0, 2},
      {SystemLanguage::Spanish, false, 0, 3},
      {SystemLanguage::French, false, 0, 4},
      {SystemLanguage::Italian, false, 0, 5},
  };
  for (const Case& c : cases) {
    // A fresh data folder for the row, so that neither the first-start mark nor the language of
    // the row before can carry over.
    testing::TempFolder data;
    WorldConfig config = DefaultConfig();
    config.device.persistentDataPath = data.String();
    config.device.systemLanguage = c.system;
    NewWorld(config);
    // The mark has to be written before the scene loads, since the component reads it at its
    // start. The same text is expected afterwards in both kinds of row.
    if (c.startedBefore) world().Preferences().SetString("firstStart", "hasalreadyRan");
    fw().Options().EnsureLoaded().language = c.storedLanguage;
    LoadScene("Room", [](World& w) { w.CreateObject("StartupSettings").AddComponent<StartupSettings>(); });
    StepFrames(1);
    const std::string name = SystemLanguageName(c.system);
    EXPECT_EQ(fw().Options().GetLanguage(), c.expected) << name;
    EXPECT_EQ(world().Preferences().GetString("firstStart"), "hasalreadyRan") << name;
    // The log line is expected exactly when the system language was consulted, which is in all
    // rows but the Russian one. The searched text has to match the logged spelling letter for
    // letter.
    EXPECT_EQ(LogContains(std::string("currentLanuage: ") + name), !(c.startedBefore && c.storedLanguage != 0)) << name;
  }
}

}  // namespace
}  // namespace quillow

// Menus are laid out in the screen's safe area, grow their buttons to a finger's size on a touch
// screen (never past the safe area), stay as they were on a 16:9 television, and follow a change
// of the screen at once.
#include <gtest/gtest.h>

#include "platform/device/ScreenShapeDefaults.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

namespace quillow {
namespace {

class MenuScreenLayoutTest : public testing::FrameworkFixture {
 protected:
  // Replaces the world, so it has to come before the menus are made; references to menus of the
  // earlier world are dead afterwards.
  void Device(int width, int height) { NewWorld(ScreenConfig(width, height)); }
  // A strip of three buttons 7 % high along the bottom, like the game's.
  Menu& Strip() {
    Menu& menu = fw().Menus().CreateMenu("Strip");
    menu.sizeType = MenuSizeType::Manual;
    menu.manualSize = {96, 10};
    menu.positionType = MenuPositionType::Manual;
    // The position is the menu's centre, counted from the top left. The strip spans 50 - 48 = 2 %
    // to 98 % across and 88 % to 98 % down.
    menu.manualPosition = {50, 93};
    for (int i = 0; i < 3; ++i) {
      MenuElement& button = menu.AddElement("Button" + std::to_string(i));
      button.kind = MenuElementKind::Button;
      // The buttons start at 2, 33 and 64 %, counted from the menu's corner. Each is 29 % wide, so
      // the gaps are 2 % and the last one ends at 93 of the menu's 96 %.
      button.relativePosition = {2 + 31.0f * static_cast<float>(i), 1.5f};
      button.SetSize({29, 7});
    }
    menu.TurnOn(false);
    return menu;
  }
  // Touching edges count as inside, and half a pixel is allowed on each side for rounding.
  static bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.XMax() <= outer.XMax() + 0.5f &&
           inner.YMax() <= outer.YMax() + 0.5f;
  }
};

TEST_F(MenuScreenLayoutTest, OnATelevisionA16By9MenuIsWhereItsPercentagesPutIt) {
  Device(1280, 720);
  Menu& menu = Strip();
  // No finger size is asked for here, so nothing can make the menu grow and its scale is exactly
  // 1.
  EXPECT_EQ(world().Screen().TouchTargetPixels(), 0.0f);
  EXPECT_EQ(menu.LayoutScale(), 1.0f);
  const Rect r = menu.ScreenRect();
  EXPECT_NEAR(r.x, 0.02f * 1280, 1e-3f);
  // Measured from the bottom: the strip ends 98 % down, which leaves 2 % of 720, or 14.4 pixels,
  // below it.
  EXPECT_NEAR(r.y, 0.02f * 720, 1e-3f);
  EXPECT_NEAR(r.width, 0.96f * 1280, 1e-3f);
  EXPECT_NEAR(r.height, 72, 1e-3f);
}

TEST_F(MenuScreenLayoutTest, OnAPhoneTheButtonsReachNineMillimetresInsideTheSafeArea) {
  // The same screen lying and upright. Each round makes a new world, so the title can be used
  // again.
  for (const auto& [w, h] : {std::pair{2340, 1080}, std::pair{1080, 2340}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Device(w, h);
    Menu& menu = Strip();
    const Rect safe = world().Screen().SafeArea();
    const float finger = world().Screen().TouchTargetPixels();
    // 9 mm at 400 pixels an inch is about 141.7 pixels. Before the safe area is taken off, 7 % of
    // 1080 is 75.6 pixels and 7 % of 2340 is 163.8, which is why only the lying strip has to grow.
    EXPECT_NEAR(finger, 9 / 25.4f * 400, 0.01f);
    EXPECT_TRUE(Inside(menu.ScreenRect(), safe));
    for (const auto& button : menu.Elements()) {
      EXPECT_GE(button->ScreenRect().height, finger - 0.5f);
      EXPECT_TRUE(Inside(button->ScreenRect(), menu.ScreenRect()));
    }
    // Lying, 7 % of the height is under 9 mm and the strip grows; upright it is over already.
    if (w > h) EXPECT_GT(menu.LayoutScale(), 1.0f);
    else EXPECT_EQ(menu.LayoutScale(), 1.0f);
  }
}

TEST_F(MenuScreenLayoutTest, AMenuThatCannotGrowEnoughStillStaysInsideTheSafeArea) {
  Device(1080, 2340);
  Menu& menu = fw().Menus().CreateMenu("Tall");
  menu.manualSize = {90, 95};
  for (int i = 0; i < 20; ++i) {
    MenuElement& button = menu.AddElement("Row" + std::to_string(i));
    button.kind = MenuElementKind::Button;
    button.relativePosition = {1, 1 + 4.5f * static_cast<float>(i)};
    // Even of the full 2340 pixels, 4 % is only 93.6, so reaching 141.7 would take a factor of
    // about 1.5. The menu is already 95 % high and has no room for that, so the safe area has to
    // win over the finger size.
    button.SetSize({88, 4});
  }
  menu.TurnOn(false);
  EXPECT_TRUE(Inside(menu.ScreenRect(), world().Screen().SafeArea()));
}

TEST_F(MenuScreenLayoutTest, AScreenChangeLaysTheMenusOutAgainAtOnce) {
  Device(2340, 1080);
  Menu& menu = Strip();
  // No frame is stepped and no recalculation is asked for after this, so the menu reference from
  // before the change must already give the new layout.
  world().Screen().SetSize(1080, 2340, ScreenShapeDefaults::SafeArea(1080, 2340, 400));
  EXPECT_TRUE(Inside(menu.ScreenRect(), world().Screen().SafeArea()));
  EXPECT_LE(menu.ScreenRect().width, 1080.5f);
}

TEST_F(MenuScreenLayoutTest, AMenuOfWordPicturesKeepsTheLyingShapeUpright) {
  // Twelve pictures in three rows, 54 x 62 % of a lying screen, like the shield harmonica.
  const auto harmonica = [this](bool keepsShape) -> Menu& {
    // A title is made only once per world, so the two variants need different titles to exist side
    // by side.
    Menu& menu = fw().Menus().CreateMenu(keepsShape ? "Keeps" : "Stretches");
    menu.positionType = MenuPositionType::Manual;
    menu.manualPosition = {30, 58};
    menu.manualSize = {54, 62};
    menu.keepsLyingShape = keepsShape;
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 4; ++column) {
        MenuElement& picture = menu.AddElement("Picture" + std::to_string(row * 4 + column));
        picture.kind = MenuElementKind::Graphic;
        // The columns start at 1.5, 14.5, 27.5 and 40.5 % and the last ends at 52.5 of 54 %. The
        // rows start at 3, 23 and 43 % and the last ends at 60 of 62 %.
        picture.relativePosition = {1.5f + 13.0f * static_cast<float>(column), 3 + 20.0f * static_cast<float>(row)};
        picture.SetSize({12, 17});
      }
    menu.TurnOn(false);
    return menu;
  };
  const auto aspect = [](const Rect& r) { return r.width / r.height; };
  Device(2340, 1080);
  // Kept as a plain number, because the next Device call ends the world this menu belongs to.
  const float lying = aspect(harmonica(true).Elements().front()->ScreenRect());
  EXPECT_EQ(aspect(harmonica(false).Elements().front()->ScreenRect()), lying) << "lying, the same either way";
  Device(1080, 2340);
  const Rect safe = world().Screen().SafeArea();
  Menu& keeps = harmonica(true);
  EXPECT_TRUE(Inside(keeps.ScreenRect(), safe));
  // The width keeps its percentage, so it is the height that has to give way to preserve the
  // shape.
  EXPECT_NEAR(keeps.ScreenRect().width, 0.54f * safe.width, 0.5f) << "its share of the upright width";
  for (const auto& picture : keeps.Elements()) {
    EXPECT_NEAR(aspect(picture->ScreenRect()), lying, 1e-3f) << picture->Title();
    EXPECT_TRUE(Inside(picture->ScreenRect(), keeps.ScreenRect())) << picture->Title();
  }
  // On the full screen a 12 by 17 % picture has an aspect of about 1.53 lying and 0.33 upright, a
  // factor of about 4.7. Asking for less than a third leaves room for what the safe area changes.
  EXPECT_LT(aspect(harmonica(false).Elements().front()->ScreenRect()), lying / 3) << "the stretched tall pictures";
}

}  // namespace
}  // namespace quillow

// The shield harmonica on an upright phone, in each of the ten languages: its pictures of words
// keep the shape they have on the lying phone (not stretched tall) and the menu lies in the safe
// area.
#include <gtest/gtest.h>

#include <string>

#include "game/rooms/HarmonicaButtonPictures.h"
#include "game/rooms/MenusDemoScene.h"
#include "platform/framework/Framework.h"
#include "platform/render/Texture.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

class HarmonicaUprightTest : public testing::WorldFixture {
 protected:
  Menu& Harmonica(int width, int height) {
    NewWorld(ScreenConfig(width, height));
    LoadScene(MenusDemoScene::SCENE_NAME, [](World& w) { MenusDemoScene::Build(w); });
    StepFrames(1);
    Menu* menu = world().Get<Framework>().Menus().Find("ShieldHarmonica");
    EXPECT_NE(menu, nullptr);
    menu->TurnOn(false);
    StepFrames(1);
    return *menu;
  }
  static float Aspect(const Rect& r) { return r.width / r.height; }
};

TEST_F(HarmonicaUprightTest, ThePicturesKeepTheLyingShapeInEveryLanguage) {
  const float lying = Aspect(Harmonica(2340, 1080).GetElementWithName("QuantumOn")->ScreenRect());
  Menu& menu = Harmonica(1080, 2340);
  const Rect safe = world().Screen().SafeArea();
  const Rect r = menu.ScreenRect();
  EXPECT_TRUE(r.x >= safe.x && r.y >= safe.y && r.XMax() <= safe.XMax() && r.YMax() <= safe.YMax());
  for (int language = 1; language <= 10; ++language) {
    // The pictures follow the language when the menu turns on.
    menu.TurnOff(false);
    world().Get<Framework>().Options().SetLanguage(language);
    menu.TurnOn(false);
    StepFrames(1);
    const MenuElement* quantum = menu.GetElementWithName("QuantumOn");
    ASSERT_NE(quantum, nullptr);
    ASSERT_TRUE(quantum->backgroundTexture);
    EXPECT_EQ(quantum->backgroundTexture->Name(), HarmonicaButtonPictures::FieldName(0, false, language));
    for (const auto& element : menu.Elements())
      EXPECT_NEAR(Aspect(element->ScreenRect()), lying, 1e-3f) << element->Title() << " in language " << language;
  }
}

}  // namespace
}  // namespace quillow

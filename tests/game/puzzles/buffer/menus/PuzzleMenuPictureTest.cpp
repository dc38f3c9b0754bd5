// The puzzle menus show pictures as a player sees them: the harmonica's buttons carry their word
// in each language, and the puzzle-menu painter draws a picture without its asset name.
#include <gtest/gtest.h>

#include <memory>

#include "game/puzzles/buffer/menus/FlowerArrangerAdjuster.h"
#include "game/puzzles/buffer/menus/PuzzleMenuPainter.h"
#include "game/rooms/HarmonicaButtonPictures.h"
#include "platform/framework/Framework.h"
#include "platform/render/Compositor.h"
#include "platform/render/Texture.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// Pixels of b that differ from a.
int Differences(const Texture& a, const Texture& b) {
  int count = 0;
  const auto pa = a.Pixels(), pb = b.Pixels();
  for (std::size_t i = 0; i < pa.size() && i < pb.size(); ++i) count += !(pa[i] == pb[i]);
  return count;
}

TEST(PuzzleMenuPictureTest, HarmonicaButtonsCarryTheirWordInEachLanguage) {
  const auto english = HarmonicaButtonPictures::Make(0, false, 1);
  EXPECT_EQ(english->Name(), "QuantumButtonEN");
  // The word makes the languages' pictures differ: more than a few pixels, as a word does.
  for (int language = 2; language <= 10; ++language) {
    const auto other = HarmonicaButtonPictures::Make(0, false, language);
    if (language == 10) {
      // Chinese and Japanese share 量子: the same picture.
      EXPECT_EQ(Differences(*HarmonicaButtonPictures::Make(0, false, 9), *other), 0);
      continue;
    }
    EXPECT_GT(Differences(*english, *other), 50) << language;
  }
  EXPECT_GT(Differences(*english, *HarmonicaButtonPictures::Make(0, true, 1)), 1000);  // lit is brighter
  EXPECT_EQ(HarmonicaButtonPictures::Make(2, true, 8)->Name(), "ProtectButtonON_KO");

  FlowerArrangerAdjuster adjuster;
  HarmonicaButtonPictures::Fill(adjuster);
  ASSERT_NE(adjuster.AttackButtonON_JP, nullptr);
  EXPECT_EQ(adjuster.AttackButtonON_JP->Name(), "AttackButtonON_JP");
  EXPECT_EQ(adjuster.ProtectButtonCN->Name(), "ProtectButtonCN");
}

class PuzzleMenuPainterTest : public testing::WorldFixture {};

TEST_F(PuzzleMenuPainterTest, APictureIsDrawnWithoutItsAssetName) {
  LoadScene("Menus", [](World& w) { PuzzleMenuPainter::Install(w); });
  Framework& fw = world().Get<Framework>();
  Menu& menu = fw.Menus().CreateMenu("ShieldHarmonica");
  menu.transitionTime = 0;
  MenuElement& element = menu.AddElement("QuantumOn");
  element.kind = MenuElementKind::Graphic;
  element.relativePosition = {10, 10};
  element.slotSize = {40, 40};
  auto picture = std::make_shared<Texture>(8, 8, false);
  picture->SetName("QuantumButtonEN_a_long_asset_name");
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) picture->SetPixel(x, y, {200, 40, 40, 255});
  picture->Apply(false);
  element.backgroundTexture = picture;
  menu.TurnOn(false);
  fw.Menus().RecalculateAll();
  StepFrames(2);
  Compositor& compositor = world().Get<Compositor>();
  compositor.Compose();
  const Texture& frame = compositor.Frame();
  const Rect area = element.ScreenRect();
  ASSERT_GT(area.width, 20);
  // Inside the picture (a margin off its edges), every pixel is the picture's own colour.
  int other = 0;
  for (int y = static_cast<int>(area.y) + 4; y < static_cast<int>(area.YMax()) - 4; ++y)
    for (int x = static_cast<int>(area.x) + 4; x < static_cast<int>(area.XMax()) - 4; ++x) {
      const Color32 c = frame.GetPixel(x, y);
      other += std::abs(c.r - 200) > 8 || std::abs(c.g - 40) > 8 || std::abs(c.b - 40) > 8;
    }
  EXPECT_EQ(other, 0);
}

}  // namespace
}  // namespace quillow

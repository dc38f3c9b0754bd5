#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/render/SystemFontFiles.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiScene.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

class FontTest : public testing::WorldFixture {};

TEST_F(FontTest, ResourceNamesLoadTrueTypeFacesOnceAndShareThem) {
  auto& fonts = world().Get<FontLibrary>();
  auto sans = fonts.Load("Fonts/DejaVuSans");
  ASSERT_NE(sans, nullptr);
  EXPECT_EQ(sans->Name(), "DejaVuSans");
  EXPECT_TRUE(sans->HasOutlines());
  EXPECT_EQ(fonts.Load("Fonts/DejaVuSans"), sans);
  // Real metrics: a wide letter is wider than a narrow one, and sizes scale linearly.
  EXPECT_GT(sans->MeasureWidth("WWW", 20), sans->MeasureWidth("iii", 20));
  EXPECT_NEAR(sans->MeasureWidth("Quillow", 40), 2 * sans->MeasureWidth("Quillow", 20), 0.5f);
  const Font::Glyph g = sans->RenderGlyph(U'A', 32);
  EXPECT_GT(g.width, 10);
  EXPECT_LT(g.top, 0) << "drawn above the baseline";

  // The game names its own faces; the font's name is the last part of the resource name.
  const auto condensed = SystemFontFiles::Find("DejaVu Sans Condensed", "Book");
  ASSERT_TRUE(condensed.has_value());
  fonts.Register("Fonts/Pretty_Neat_Rus", condensed->file);
  auto russian = fonts.Load("Fonts/Pretty_Neat_Rus");
  ASSERT_NE(russian, nullptr);
  EXPECT_EQ(russian->Name(), "Pretty_Neat_Rus");
}

TEST_F(FontTest, MissingOrBrokenFontsAnswerNullAndLog) {
  auto& fonts = world().Get<FontLibrary>();
  EXPECT_EQ(fonts.Load("Fonts/Pretty_Neat_Italic"), nullptr);
  EXPECT_TRUE(LogContains("Font 'Fonts/Pretty_Neat_Italic' could not be loaded"));

  // A file that is not a font, found through a search folder.
  const auto folder = dataFolder().Path() / "Resources";
  std::filesystem::create_directories(folder / "Fonts");
  std::ofstream(folder / "Fonts" / "Broken.ttf") << "not a font";
  fonts.AddSearchFolder(folder);
  EXPECT_EQ(fonts.Load("Fonts/Broken"), nullptr);
  EXPECT_EQ(Font::DecodeUtf8("a\xC3"), std::u32string(U"a\uFFFD"));
}

TEST_F(FontTest, BestFitPicksTheLargestSizeThatFits) {
  LoadScene("Ui", [](World& w) { testing::MakeCanvas(w, "Canvas"); });
  GameObject& o = world().CreateObject("Label", &world().Find("Canvas")->GetTransform());
  testing::Place(o, {0, 0, 200, 40});
  auto& text = o.AddComponent<Text>();
  text.SetResizeTextForBestFit(true);
  text.SetResizeTextMinSize(8);
  text.SetResizeTextMaxSize(30);

  text.SetText("Hi");
  const int shortSize = text.DrawnFontSize();
  text.SetText("A much longer line that has to wrap onto several lines to fit");
  const int longSize = text.DrawnFontSize();
  EXPECT_LE(shortSize, 30);
  EXPECT_GT(shortSize, longSize);
  EXPECT_GE(longSize, 8);
  // What it picked really fits, and one size up does not.
  const auto font = text.EffectiveFont();
  auto height = [&](int size) {
    return static_cast<float>(text.WrapLines(200, size).size()) * font->LineHeight(static_cast<float>(size));
  };
  EXPECT_LE(height(longSize), 40);
  EXPECT_GT(height(longSize + 1), 40);
  // The fitted size is kept while nothing it depends on changes, and found again when the box,
  // the line spacing or the largest size allowed does.
  EXPECT_EQ(text.DrawnFontSize(), longSize);
  testing::Place(o, {0, 0, 400, 80});
  const int roomySize = text.DrawnFontSize();
  EXPECT_GT(roomySize, longSize);
  text.SetLineSpacing(2);
  EXPECT_LT(text.DrawnFontSize(), roomySize);
  text.SetLineSpacing(1);
  text.SetResizeTextMaxSize(12);
  EXPECT_LE(text.DrawnFontSize(), 12);

  text.SetResizeTextForBestFit(false);
  text.SetFontSize(0);
  EXPECT_EQ(text.DrawnFontSize(), 0);
}

}  // namespace
}  // namespace quillow

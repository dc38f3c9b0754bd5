// The game's font resources draw text in each of its ten languages, Korean, Chinese and Japanese
// included, through the compositor, and the Han characters follow the chosen regional form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Compositor.h"
#include "platform/render/FontFace.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiScene.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

struct Sample {
  const char* language;
  const char* text;
};

const Sample SAMPLES[] = {
    {"English", "Save game"},         {"German", "Spiel speichern"},  {"Spanish", "Guardar partida"},
    {"French", "Sauvegarder à côté"}, {"Italian", "Salva più tardi"}, {"Portuguese", "Salvar não"},
    {"Russian", "Сохранить игру"},    {"Korean", "게임 저장"},        {"Chinese", "保存游戏"},
    {"Japanese", "ゲームを保存"},
};

class LanguageFontsTest : public testing::WorldFixture {
 protected:
  void SetUp() override {
    if (!FontFace::Default() || !FontFace::SystemCjk(FontFace::CjkForm::Korean))
      GTEST_SKIP() << "the DejaVu or Noto CJK fonts are not installed";
  }

  // Ink drawn by one text element in a font, over a black screen.
  int InkOf(const std::string& resourceName, const std::string& text) {
    LoadScene("Ui", [](World& w) { testing::MakeCanvas(w, "Canvas"); });
    GameObject& o = world().CreateObject("Label", &world().Find("Canvas")->GetTransform());
    testing::Place(o, {20, 20, 600, 80});
    auto& label = o.AddComponent<Text>();
    label.SetFont(world().Get<FontLibrary>().Load(resourceName));
    label.SetFontSize(40);
    label.SetText(text);
    label.SetColor({1, 1, 1, 1});
    world().Get<Compositor>().Compose();
    const Texture& frame = world().Get<Compositor>().Frame();
    int ink = 0;
    for (const Color32& c : frame.Pixels()) ink += c.r > 128 ? 1 : 0;
    return ink;
  }
};

TEST_F(LanguageFontsTest, EveryLanguageDrawsWithTheGameFontsAndNoMissingGlyphs) {
  auto& fonts = world().Get<FontLibrary>();
  for (const char* name : {"Fonts/Pretty_Neat", "Fonts/Pretty_Neat_CondencedBold", "Fonts/Pretty_Neat_Rus",
                           "Fonts/Pretty_Neat_Bold_Rus", "Fonts/PrettyNeatRegular", "Fonts/Pretty_Net"}) {
    auto font = fonts.Load(name);
    ASSERT_NE(font, nullptr) << name;
    EXPECT_TRUE(font->HasOutlines()) << name;
    for (const Sample& sample : SAMPLES)
      for (char32_t c : Font::DecodeUtf8(sample.text))
        EXPECT_TRUE(c == U' ' || font->CanDraw(c)) << name << " lacks a letter of " << sample.language;
  }
  // The Russian pair is a face of its own, so the swap shows on screen.
  EXPECT_NE(fonts.Load("Fonts/Pretty_Neat_Rus")->File(), fonts.Load("Fonts/Pretty_Neat")->File());
}

TEST_F(LanguageFontsTest, TheCompositorDrawsEachLanguageUnlikeTheMissingGlyphBox) {
  // Characters no installed font has come out as boxes: every sample must differ from a row of
  // them of the same length, and draw ink.
  for (const Sample& sample : SAMPLES) {
    const std::u32string letters = Font::DecodeUtf8(sample.text);
    const int ink = InkOf("Fonts/Pretty_Neat", sample.text);
    EXPECT_GT(ink, 150) << sample.language;
    std::string boxes;
    for (char32_t c : letters) boxes += c == U' ' ? " " : "\xF3\xB0\x80\x80";  // U+F0000, private use
    EXPECT_NE(ink, InkOf("Fonts/Pretty_Neat", boxes)) << sample.language << " drew missing-glyph boxes";
  }
}

TEST_F(LanguageFontsTest, HanCharactersFollowTheRegionalForm) {
  auto& fonts = world().Get<FontLibrary>();
  auto font = fonts.Load("Fonts/Pretty_Neat");
  ASSERT_NE(font, nullptr);
  // 直 is drawn differently in Japanese and in Simplified Chinese.
  const Font::Glyph japanese = font->RenderGlyph(U'\u76F4', 48);
  fonts.SetCjkForm(FontFace::CjkForm::SimplifiedChinese);
  const Font::Glyph chinese = font->RenderGlyph(U'\u76F4', 48);
  EXPECT_GT(japanese.width, 20);
  EXPECT_NE(japanese.coverage, chinese.coverage);
  fonts.SetCjkForm(FontFace::CjkForm::Japanese);
  EXPECT_EQ(font->RenderGlyph(U'\u76F4', 48).coverage, japanese.coverage);
}

TEST_F(LanguageFontsTest, TextWithoutSpacesWrapsBetweenCjkCharacters) {
  LoadScene("Ui", [](World& w) { testing::MakeCanvas(w, "Canvas"); });
  // A narrow box: unbroken Japanese has to go onto several lines instead of running out of it.
  world().Get<Compositor>().AddLayer(5, [](FramePainter& p) {
    p.DrawText({20, 300, 100, 300}, "ゲームを保存しますか", 24, {1, 1, 1, 1}, FramePainter::HorizontalAlign::Left,
               FramePainter::VerticalAlign::Top);
  });
  world().Get<Compositor>().Compose();
  const Texture& frame = world().Get<Compositor>().Frame();
  int outside = 0, rowsWithInk = 0;
  for (int y = 0; y < frame.Height(); ++y) {
    bool ink = false;
    for (int x = 0; x < frame.Width(); ++x) {
      if (frame.GetPixel(x, y).r <= 128) continue;
      ink = true;
      if (x >= 125) ++outside;
    }
    rowsWithInk += ink ? 1 : 0;
  }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(rowsWithInk, 24 * 2) << "more than one line";
}

// A CJK face is shared by every font that falls back on it and let go with the last of them (a
// scene in another language gives its memory back); asked for again, it is loaded afresh.
TEST_F(LanguageFontsTest, ACjkFormIsSharedWhileHeldAndLoadedAgainOnceLetGo) {
  std::shared_ptr<FontFace> held = FontFace::SystemCjk(FontFace::CjkForm::TraditionalChinese);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(FontFace::SystemCjk(FontFace::CjkForm::TraditionalChinese), held);
  const std::weak_ptr<FontFace> watched = held;
  held.reset();
  EXPECT_TRUE(watched.expired()) << "kept after the last holder let go";
  const auto again = FontFace::SystemCjk(FontFace::CjkForm::TraditionalChinese);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->HasGlyph(U'\u4E2D'));
}

}  // namespace
}  // namespace quillow

// Text and layout that follow the language and the screen: subtitle and dialogue sizes by length
// in characters, the Russian and CJK font rules, translated items, the canvas match, and the
// "Set Language" action.
#include <gtest/gtest.h>

#include <string>

#include "game/shell/ActionChangeLanguage.h"
#include "game/shell/AdjustBestFitForCJ.h"
#include "game/shell/AdjustFontBasedOnLanguage.h"
#include "game/shell/AspectRatioAdjust.h"
#include "game/shell/ChangeFontForRussian.h"
#include "game/shell/DialogueMenuAdjuster.h"
#include "game/shell/TranslateItem.h"
#include "platform/framework/Framework.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// The result has as many characters as the count says only if the piece is a single character. It
// may take several bytes, which is how the tests tell counting characters from counting bytes.
std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

class LanguageAdjustersTest : public testing::WorldFixture {
 protected:
  Framework& fw() { return world().Get<Framework>(); }

  // This builds a new world, so it must come before DialogueRoom and before any language is set;
  // whatever was set up earlier is gone. An empty rectangle stands for a safe area that is not
  // reduced.
  void Device(Rect safeArea = {}) {
    WorldConfig config = DefaultConfig();
    config.device.safeArea = safeArea;
    NewWorld(config);
  }
  // The menus and their elements exist before the adjuster's scene loads, and one frame runs
  // before returning, so the adjuster has had its start before a test sets a line or an option.
  void DialogueRoom() {
    Menu& subtitles = fw().Menus().CreateMenu("Subtitles");
    subtitles.AddElement("SubsLineLabel");
    Menu& conversation = fw().Menus().CreateMenu("Conversation");
    for (int i = 1; i <= 4; ++i) conversation.AddElement("DialogueList" + std::to_string(i));
    LoadScene("Room", [](World& w) { w.CreateObject("Adjuster").AddComponent<DialogueMenuAdjuster>(); });
    StepFrames(1);
  }
  // The switch goes through the real action in a list, and no frame is stepped afterwards. What a
  // test reads next is therefore the direct response to the language change.
  void Language(int index) {
    auto list = std::make_shared<ActionListAsset>("Switch");
    list->Add<ActionChangeLanguage>(index);
    fw().ActionLists().Run(list);
  }
};

// The limit is 100 characters: 100 keep the large font, 101 get the smaller one. The 100 Cyrillic
// letters take 200 bytes and still count as short. A line break, real or written as backslash and
// n, also counts as long in German but not in English. A reduced safe area raises only the menu's
// height to 25 and leaves the line at 17 and 2.4.
TEST_F(LanguageAdjustersTest, SubtitleSizesFollowTheLineLengthInCharacters) {
  struct Case {
    const char* name;
    std::string text;
    int language;
    bool reducedSafeArea;
    float menuHeight, lineHeight, fontScale;
  };
  const Case cases[] = {
      {"short English", "Hello there.", 1, false, 17, 17, 2.4f},
      {"101 letters", Repeat("a", 101), 1, false, 25, 22, 2.1f},
      {"100 Cyrillic letters (200 bytes)", Repeat("ж", 100), 7, false, 17, 17, 2.4f},
      {"101 Japanese letters", Repeat("語", 101), 10, false, 25, 22, 2.1f},
      {"two lines in English", "One line.\nAnother.", 1, false, 17, 17, 2.4f},
      {"two lines in German", "Eine Zeile.\nNoch eine.", 2, false, 25, 22, 2.1f},
      {"an escaped break in German", "Eine Zeile.\\nNoch eine.", 2, false, 25, 22, 2.1f},
      {"short, reduced safe area", "Hello there.", 1, true, 25, 17, 2.4f},
  };
  for (const Case& c : cases) {
    Device(c.reducedSafeArea ? Rect{0, 0, 1800, 1080} : Rect{});
    DialogueRoom();
    // The language comes before the speech because the rule for line breaks depends on it, and the
    // sizes are worked out for the line being started.
    fw().Options().SetLanguage(c.language);
    fw().Speech().StartSpeech(nullptr, c.text, -1, 3.0f);
    Menu& subtitles = *fw().Menus().Find("Subtitles");
    MenuElement& line = *subtitles.GetElementWithName("SubsLineLabel");
    EXPECT_FLOAT_EQ(subtitles.manualSize.x, 100) << c.name;
    EXPECT_FLOAT_EQ(subtitles.manualSize.y, c.menuHeight) << c.name;
    EXPECT_EQ(line.GetSize(), Vector2(80, c.lineHeight)) << c.name;
    EXPECT_NEAR(line.fontScaleFactor, c.fontScale, 1e-5f) << c.name;
    EXPECT_TRUE(subtitles.IsOn()) << c.name;
  }
}

// 75 characters keep the factor 2.0 and 76 drop to 1.6. At three bytes a character these are 225
// and 228 bytes, so a count in bytes would shrink both. Each option is judged by itself: the long
// one does not shrink its neighbour.
TEST_F(LanguageAdjustersTest, DialogueOptionsShrinkOnlyPastSeventyFiveCharacters) {
  for (bool reduced : {false, true}) {
    Device(reduced ? Rect{0, 0, 1920, 1000} : Rect{});
    DialogueRoom();
    fw().Options().SetLanguage(10);
    Menu& conversation = *fw().Menus().Find("Conversation");
    // The labels are set before the menu is turned on, so the sizing done at that moment sees
    // them. They are stored under index 10, the language chosen above.
    conversation.GetElementWithName("DialogueList1")->SetLabel(10, Repeat("語", 75));
    conversation.GetElementWithName("DialogueList2")->SetLabel(10, Repeat("語", 76));
    conversation.TurnOn(false);
    EXPECT_FLOAT_EQ(conversation.GetElementWithName("DialogueList1")->fontScaleFactor, 2.0f);
    EXPECT_FLOAT_EQ(conversation.GetElementWithName("DialogueList2")->fontScaleFactor, 1.6f);
    EXPECT_FLOAT_EQ(conversation.manualSize.y, 30);
    // Only a reduced safe area moves the menu to a manual position; otherwise its position type is
    // left as something else.
    EXPECT_EQ(conversation.positionType == MenuPositionType::Manual, reduced);
    if (reduced) {
      EXPECT_EQ(conversation.manualPosition, Vector2(50, 80));
    }
  }
}

TEST_F(LanguageAdjustersTest, RussianSwapsTheDisplayFontsAndBackAgain) {
  FontLibrary& fonts = world().Get<FontLibrary>();
  auto neat = fonts.Load("Fonts/Pretty_Neat");
  auto bold = fonts.Load("Fonts/Pretty_Neat_CondencedBold");
  auto net = fonts.Load("Fonts/Pretty_Net");
  auto dejavu = fonts.Load("Fonts/DejaVuSans");
  ASSERT_TRUE(neat && bold && net && dejavu);
  // The builder runs a second time when "Menu" is loaded again at the end of the test. It captures
  // the fonts by reference, so they must stay in scope until then.
  LoadScene("Menu", [&](World& w) {
    GameObject& panel = w.CreateObject("Panel");
    auto& swap = panel.AddComponent<ChangeFontForRussian>();
    swap.normalFont = neat;
    swap.boldFont = bold;
    swap.normalFontRU = fonts.Load("Fonts/Pretty_Neat_Rus");
    swap.boldFontRU = fonts.Load("Fonts/Pretty_Neat_Bold_Rus");
    // The two texts are children of the panel that carries the swapper, which is how it reaches
    // them. "Single" and "Other" stand outside the panel and depend on their own adjusters.
    w.CreateObject("Title", &panel.GetTransform()).AddComponent<Text>().SetFont(bold);
    w.CreateObject("Body", &panel.GetTransform()).AddComponent<Text>().SetFont(neat);
    GameObject& single = w.CreateObject("Single");
    single.AddComponent<Text>().SetFont(net);
    single.AddComponent<AdjustFontBasedOnLanguage>();
    GameObject& other = w.CreateObject("Other");
    other.AddComponent<Text>().SetFont(dejavu);
    other.AddComponent<AdjustFontBasedOnLanguage>();
  });
  StepFrames(1);
  auto font = [&](const char* name) { return world().Find(name)->GetComponent<Text>()->GetFont()->Name(); };
  // The swapper answers the language change itself, with no frame and no re-enabling. Going back
  // to language 1 must restore each text's own font, bold for the title and normal for the body.
  Language(7);
  EXPECT_EQ(font("Title"), "Pretty_Neat_Bold_Rus");
  EXPECT_EQ(font("Body"), "Pretty_Neat_Rus");
  Language(1);
  EXPECT_EQ(font("Title"), "Pretty_Neat_CondencedBold");
  EXPECT_EQ(font("Body"), "Pretty_Neat");
  // The single-text adjuster acts when it is enabled, and only on the fonts it knows.
  Language(7);
  for (const char* name : {"Single", "Other"}) {
    world().Find(name)->GetComponent<AdjustFontBasedOnLanguage>()->SetEnabled(false);
    world().Find(name)->GetComponent<AdjustFontBasedOnLanguage>()->SetEnabled(true);
  }
  EXPECT_EQ(font("Single"), "Pretty_Neat_Rus");
  EXPECT_EQ(font("Other"), "DejaVuSans");
  // Gone with its scene, the swapper no longer hears language changes.
  world().LoadSceneNow("Menu");
  Language(1);
  Language(7);
}

// The languages alternate between fixed size and best fit, so each return has something to undo.
// "Fitted" goes from 24 to 40 for language 9 and back to 24 for language 1: the size restored is
// the one found at first, not the last one set. Korean, index 8, is treated like English here.
TEST_F(LanguageAdjustersTest, ChineseAndJapaneseGetAFixedSizeTheOthersBestFitAsFirstFound) {
  LoadScene("Menu", [](World& w) {
    GameObject& fitted = w.CreateObject("Fitted");
    Text& text = fitted.AddComponent<Text>();
    text.SetResizeTextForBestFit(true);
    text.SetFontSize(24);
    fitted.AddComponent<AdjustBestFitForCJ>();
    GameObject& fixed = w.CreateObject("Fixed");
    fixed.AddComponent<Text>().SetFontSize(18);
    fixed.AddComponent<AdjustBestFitForCJ>().textSizeWhenAdjusted = 36;
  });
  StepFrames(1);
  // The adjuster is switched off and on after each language change because it does its work when
  // it is enabled.
  auto reenable = [&](const char* name) {
    world().Find(name)->GetComponent<AdjustBestFitForCJ>()->SetEnabled(false);
    world().Find(name)->GetComponent<AdjustBestFitForCJ>()->SetEnabled(true);
    return world().Find(name)->GetComponent<Text>();
  };
  struct Case {
    int language;
    bool bestFit;
    int fittedSize, fixedSize;
  };
  for (const Case& c : {Case{9, false, 40, 36}, Case{1, true, 24, 0}, Case{10, false, 40, 36}, Case{8, true, 24, 0}}) {
    Language(c.language);
    Text* fitted = reenable("Fitted");
    Text* fixed = reenable("Fixed");
    EXPECT_EQ(fitted->ResizeTextForBestFit(), c.bestFit) << c.language;
    EXPECT_EQ(fitted->FontSize(), c.fittedSize) << c.language;
    EXPECT_EQ(fixed->FontSize(), c.fixedSize) << c.language << ": best fit was off from the start";
  }
}

// Language 0 means that none is chosen, and the text then keeps what the scene gave it. For
// language 2 the item has no text set, and the result is empty: there is no fallback to English.
TEST_F(LanguageAdjustersTest, TranslatedItemsFollowTheLanguageAndLeaveNoneAlone) {
  LoadScene("Menu", [](World& w) {
    GameObject& o = w.CreateObject("Sign");
    Text& text = o.AddComponent<Text>();
    text.SetText("as set up");
    auto& item = o.AddComponent<TranslateItem>();
    item.textObject = &text;
    item.EnglishText = "Exit";
    item.RussianText = "Выход";
    item.KoreanText = "나가기";
    item.JapaneseText = "出口";
  });
  StepFrames(1);
  Text& text = *world().Find("Sign")->GetComponent<Text>();
  EXPECT_EQ(fw().Options().GetLanguage(), 0);
  EXPECT_EQ(text.GetText(), "as set up") << "no language chosen yet";
  for (auto [language, expected] : {std::pair{7, "Выход"}, {8, "나가기"}, {10, "出口"}, {2, ""}, {1, "Exit"}}) {
    Language(language);
    EXPECT_EQ(text.GetText(), expected) << language;
  }
  // The flag is raised while the item is already enabled, so this shows that a language change
  // applies it too, not only the next enabling.
  world().Find("Sign")->GetComponent<TranslateItem>()->HideOnEnable = true;
  Language(7);
  EXPECT_FALSE(text.Enabled());
}

// The aspect ratio is width by height: 1920 x 1080 gives 1.78 and matches height (1), 1024 x 768
// gives 1.33 and matches width (0), and the upright 1080 x 2340 gives 0.46, also 0.
TEST_F(LanguageAdjustersTest, CanvasesMatchWidthBelowOnePointSevenAndHeightAbove) {
  struct Case {
    int width, height;
    float match;
  };
  for (const Case& c : {Case{1920, 1080, 1}, Case{1024, 768, 0}, Case{2048, 1536, 0}, Case{1080, 2340, 0}}) {
    WorldConfig config = DefaultConfig();
    config.device.screenWidth = c.width;
    config.device.screenHeight = c.height;
    NewWorld(config);
    LoadScene("Menu", [](World& w) {
      GameObject& canvas = w.CreateObject("Canvas");
      canvas.AddComponent<Canvas>();
      // The scaler starts at 0.5, which is neither result, so both 0 and 1 prove that the adjuster
      // wrote the value.
      canvas.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(0.5f);
      canvas.AddComponent<AspectRatioAdjust>();
    });
    EXPECT_EQ(world().Find("Canvas")->GetComponent<CanvasScaler>()->MatchWidthOrHeight(), c.match)
        << c.width << "x" << c.height;
  }
}

TEST_F(LanguageAdjustersTest, SetLanguageRefusesIndicesThereIsNoLanguageFor) {
  LoadScene("Menu", [](World&) {});
  StepFrames(1);
  int changes = 0;
  Subscription counting = fw().Events().ChangeLanguage.Subscribe([&](int) { ++changes; });
  for (auto [index, accepted] : {std::pair{3, true}, {11, false}, {-1, false}, {10, true}, {0, true}}) {
    // The language is read anew in each round because accepted indices change it. Index 11 must
    // leave the 3 from the round before, and -1 must leave it as well.
    const int before = fw().Options().GetLanguage();
    auto list = std::make_shared<ActionListAsset>("Switch");
    list->Add<ActionChangeLanguage>(index);
    list->Add<ActionLogLine>("went on");
    fw().ActionLists().Run(list);
    EXPECT_EQ(fw().Options().GetLanguage(), accepted ? index : before) << index;
    EXPECT_EQ(LogContains("Set Language: there is no language " + std::to_string(index)), !accepted);
  }
  // Only 3, 10 and 0 are accepted, so the event fires three times. The marker appears five times
  // because a refused index does not stop its list.
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(LogCount("went on"), 5u);
}

}  // namespace
}  // namespace quillow

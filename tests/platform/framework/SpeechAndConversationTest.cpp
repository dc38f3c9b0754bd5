// Spoken lines show in the menu "Subtitles" while they last; a conversation offers its options in
// the menu "Conversation", and a click on one runs that option's list.
#include <gtest/gtest.h>

#include "platform/framework/MenuPainter.h"
#include "platform/render/Compositor.h"
#include "tests/platform/framework/FrameworkTestSupport.h"
#include "tests/support/InputDriver.h"

namespace quillow {
namespace {

class SpeechAndConversationTest : public testing::FrameworkFixture {
 protected:
  testing::InputDriver input{*this};

  Menu& MakeSubtitles() {
    Menu& subtitles = fw().Menus().CreateMenu("Subtitles");
    // With no transition the menu is fully on or off at once, so tests can check it without
    // stepping frames.
    subtitles.transitionTime = 0;
    subtitles.AddElement("SubsLineLabel");
    return subtitles;
  }
};

TEST_F(SpeechAndConversationTest, SubtitlesShowTheLineWhileItIsSpokenAndOnlyWhenTheOptionsSayso) {
  LoadScene("Room", [](World&) {});
  StepFrames(1);
  Menu& subtitles = MakeSubtitles();
  std::string sizedFor;
  Subscription sized = fw().Events().StartSpeech.Subscribe([&](Character*, const std::string& text, int) {
    sizedFor = text;
    EXPECT_TRUE(subtitles.IsOff()) << "handlers size the menu before it comes up";
  });

  auto list = std::make_shared<ActionListAsset>("Talk");
  list->Add<ActionSpeech>("Мы уже пришли?", Ref<Character>{}, true, 2.0f);
  list->Add<testing::RecordAction>(trail, "after the line");
  // No frame is stepped before the checks below, so running the list must start the line and bring
  // up the menu by itself.
  fw().ActionLists().Run(list);
  EXPECT_EQ(sizedFor, "Мы уже пришли?");
  EXPECT_TRUE(subtitles.IsOn());
  // The line came without translations, so language 7 gets the original text.
  EXPECT_EQ(subtitles.GetElementWithName("SubsLineLabel")->GetLabel(7), "Мы уже пришли?");
  // The line lasts 2.0 seconds: at 1.5 it is still current, and after another 0.7, at 2.2, it is
  // over and the list has moved on.
  StepSeconds(1.5);
  EXPECT_TRUE(subtitles.IsOn());
  EXPECT_TRUE(trail->empty()) << "the list waits for the line";
  StepSeconds(0.7);
  EXPECT_TRUE(subtitles.IsOff());
  EXPECT_EQ(*trail, std::vector<std::string>{"after the line"});

  fw().Options().EnsureLoaded().showSubtitles = false;
  // The option hides the menu but not the speech: the line counts as spoken while the subtitles
  // stay off.
  fw().Speech().StartSpeech(nullptr, "Unheard", -1, 1.0f);
  EXPECT_TRUE(fw().Speech().IsSpeaking());
  EXPECT_TRUE(subtitles.IsOff());
}

TEST_F(SpeechAndConversationTest, ASubtitleFollowsTheLanguageAndALineWithoutTranslationsLeavesNoneBehind) {
  LoadScene("Room", [](World&) {});
  StepFrames(1);
  Menu& subtitles = MakeSubtitles();
  const MenuElement& line = *subtitles.GetElementWithName("SubsLineLabel");
  // Both lines last 5 seconds and no time passes between them, so the second one takes over while
  // the first is still current.
  fw().Speech().StartSpeech(nullptr, "Fair winds!", -1, 5.0f, {{1, "Fair winds!"}, {2, "Gute Fahrt!"}});
  EXPECT_EQ(line.GetLabel(2), "Gute Fahrt!");
  EXPECT_EQ(line.GetLabel(1), "Fair winds!");
  // The next line has no translations: the German of the last one must not stay.
  fw().Speech().StartSpeech(nullptr, "Land ho!", -1, 5.0f);
  EXPECT_EQ(line.GetLabel(2), "Land ho!");
}

TEST_F(SpeechAndConversationTest, AConversationOffersItsOptionsAndAClickRunsTheChosenOne) {
  LoadScene("Room", [](World& w) { w.CreateObject("Talk").AddComponent<Conversation>(); });
  Menu& menu = fw().Menus().CreateMenu("Conversation");
  menu.transitionTime = 0;
  menu.manualSize = {60, 30};
  for (int i = 1; i <= 3; ++i) {
    MenuElement& element = menu.AddElement("DialogueList" + std::to_string(i));
    element.kind = MenuElementKind::Button;
    // The rows start at 2, 11 and 20 and are 8 high, so they don't overlap and a click at a row's
    // centre hits that row alone.
    element.relativePosition = {2, 2 + 9.0f * static_cast<float>(i - 1)};
    element.slotSize = {56, 8};
  }
  auto& talk = *world().Find("Talk")->GetComponent<Conversation>();
  // The last field switches the second option off. Only the first has a translation, for language
  // 2, so one row tests the translated text and another the plain label.
  talk.options = {{"Hello", {{2, "Hallo"}}, RecordingList("hello")},
                  {"Hidden", {}, RecordingList("hidden"), false},
                  {"Goodbye", {}, RecordingList("goodbye")}};
  auto start = std::make_shared<ActionListAsset>("Start talking");
  start->Add<ActionConversation>(Ref<Conversation>(talk));
  fw().ActionLists().Run(start);

  ASSERT_TRUE(menu.IsOn());
  EXPECT_TRUE(talk.IsActive());
  EXPECT_EQ(menu.GetElementWithName("DialogueList1")->GetLabel(2), "Hallo");
  // Goodbye is the third option but takes the second row, because Hidden gives up its place. The
  // third row then has nothing to offer and is hidden.
  EXPECT_EQ(menu.GetElementWithName("DialogueList2")->label, "Goodbye") << "options that are off are left out";
  EXPECT_FALSE(menu.GetElementWithName("DialogueList3")->isVisible);

  // The click must go by what the row offers, not by its number: row 2 has to run "goodbye", where
  // counting straight through the options would run "hidden".
  input.Click(menu.GetElementWithName("DialogueList2")->ScreenRect().Center());
  StepFrames(1);
  EXPECT_EQ(*trail, std::vector<std::string>{"goodbye"});
  EXPECT_TRUE(menu.IsOff());
  EXPECT_FALSE(talk.IsActive());

  // The menu painter draws the menu while it is on, and nothing of it once it is off.
  world().Get<MenuPainter>();
  auto& compositor = world().Get<Compositor>();
  compositor.Compose();
  // A point 3 in from the menu's left edge, halfway down. The same pixel is read with the menu off
  // and again with it on, so a difference can come from the menu being drawn.
  const Vector2 inside{menu.ScreenRect().x + 3, menu.ScreenRect().Center().y};
  const Color32 empty = compositor.Frame().GetPixel(static_cast<int>(inside.x), static_cast<int>(inside.y));
  // Interact starts the conversation again, and the menu must be visible before the next frame is
  // composed.
  talk.Interact();
  ASSERT_TRUE(menu.IsVisible());
  compositor.Compose();

  EXPECT_NE(compositor.Frame().GetPixel(static_cast<int>(inside.x), static_cast<int>(inside.y)), empty);
}

}  // namespace
}  // namespace quillow

/*
 * Drives a drop-down and a text field as a user would, with clicks, keys and typed text, and
 * checks the values, captions and events that come out. The fixture loads a fresh small form
 * before each test and finds its controls by path. Coordinates count upwards, so a list that opens
 * below its control has smaller y values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiScene.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

using testing::MakeCanvas;
using testing::MakeEventSystem;
using testing::MakeImage;

// The bug reporter's form in small: a drop-down of report types and a title field.
class ControlsTest : public testing::WorldFixture {
 protected:
  void SetUp() override {
    LoadScene("Form", [](World& w) {
      GameObject& canvas = MakeCanvas(w, "Canvas");
      GameObject& types = MakeImage(w, "ReportType", canvas, {100, 500, 300, 40});
      auto& dropdown = types.AddComponent<Dropdown>();
      GameObject& caption = w.CreateObject("Label", &types.GetTransform());
      testing::Place(caption, {0, 0, 300, 40});
      // The control shows its choice through a text it is given, so the label has to be handed
      // over as well as parented.
      dropdown.SetCaptionText(&caption.AddComponent<Text>());

      GameObject& title = MakeImage(w, "Title", canvas, {100, 300, 300, 40});
      auto& field = title.AddComponent<InputField>();
      GameObject& shown = w.CreateObject("Text", &title.GetTransform());
      field.SetTextComponent(&shown.AddComponent<Text>());
      GameObject& hint = w.CreateObject("Placeholder", &title.GetTransform());
      field.SetPlaceholder(&hint.AddComponent<Text>());
      MakeEventSystem(w);
    });
  }
  Dropdown& Types() { return *world().Find("Canvas/ReportType")->GetComponent<Dropdown>(); }
  InputField& Title() { return *world().Find("Canvas/Title")->GetComponent<InputField>(); }
  EventSystem& Events() { return *EventSystem::Current(world()); }
  void Click(Vector2 p) { input.Click(p); }
  // Steps frames through this fixture, which it holds by reference.
  testing::InputDriver input{*this};
};

TEST_F(ControlsTest, DropdownShowsTheChosenOptionInItsCaption) {
  Dropdown& d = Types();
  std::vector<int> heard;
  d.onValueChanged.AddListener([&](int v) { heard.push_back(v); });
  // Without options there is no selected text, and asking for it must still work.
  EXPECT_EQ(d.SelectedText(), "");
  d.AddOptions({"Bug", "Feature", "Typo"});
  EXPECT_EQ(d.CaptionText()->GetText(), "Bug");

  struct Case {
    int set;
    int value;
    const char* caption;
  };
  // Out of range values are clamped to the options 0 to 2: 7 becomes 2 and -3 becomes 0. The order
  // matters, as 7 comes right after 2 to test a clamp that changes nothing.
  for (const Case& c : {Case{2, 2, "Typo"}, Case{7, 2, "Typo"}, Case{-3, 0, "Bug"}, Case{1, 1, "Feature"}}) {
    d.SetValue(c.set);
    EXPECT_EQ(d.Value(), c.value) << "set " << c.set;
    EXPECT_EQ(d.SelectedText(), c.caption);
    EXPECT_EQ(d.CaptionText()->GetText(), c.caption);
  }
  EXPECT_EQ(heard, (std::vector<int>{2, 0, 1}));  // 7 clamps to the value it had: no change told

  d.ClearOptions();
  EXPECT_EQ(d.Value(), 0);
  EXPECT_EQ(d.CaptionText()->GetText(), "");
}

TEST_F(ControlsTest, DropdownListOpensBelowAndAClickChoosesAnOption) {
  Dropdown& d = Types();
  d.AddOptions({"Bug", "Feature", "Typo"});
  Click({200, 520});
  ASSERT_TRUE(d.IsExpanded());
  GameObject* list = d.ListObject();
  ASSERT_NE(list, nullptr);
  // Rows of the control's height hang from its lower edge: "Typo" is the third, 80..120 below it.
  const Rect typo =
      list->GetTransform().Find("Item 2: Typo")->GetGameObject().GetComponent<RectTransform>()->ScreenRect();
  EXPECT_FLOAT_EQ(typo.y, 500 - 120);
  EXPECT_FLOAT_EQ(typo.height, 40);
  // Inside the third row, which spans 380 to 420.
  Click({200, 400});
  EXPECT_EQ(d.Value(), 2);
  EXPECT_EQ(d.CaptionText()->GetText(), "Typo");
  EXPECT_FALSE(d.IsExpanded());
  // The list closes at once, but its object is looked for only after a frame has passed.
  StepFrames(1);
  EXPECT_EQ(world().Find("Canvas/Dropdown List"), nullptr);

  // A click beside the open list closes it and changes nothing, even over another control.
  Click({200, 520});
  ASSERT_TRUE(d.IsExpanded());
  // This point lies on the title field, so the focus check below shows that the click was used up
  // by closing the list.
  Click({200, 320});
  EXPECT_FALSE(d.IsExpanded());
  EXPECT_EQ(d.Value(), 2);
  EXPECT_FALSE(Title().IsFocused());
}

TEST_F(ControlsTest, InputFieldTakesTypedTextWhileSelected) {
  InputField& f = Title();
  std::vector<std::string> ended;
  f.onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  EXPECT_FALSE(Events().SendText("ignored")) << "not focused";
  EXPECT_TRUE(f.Placeholder()->Enabled());

  Click({150, 320});
  ASSERT_TRUE(f.IsFocused());
  Events().SendText("Crash in the gr");
  Events().SendText("eenhouse\n");
  // With the line break dropped the last character is the final e of greenhouse. Had the break
  // been stored, this would have removed it instead.
  f.Backspace();
  EXPECT_EQ(f.GetText(), "Crash in the greenhous") << "the line break stays out";
  EXPECT_EQ(f.TextComponent()->GetText(), "Crash in the greenhous");
  EXPECT_FALSE(f.Placeholder()->Enabled());

  input.TapKey("backspace");
  EXPECT_EQ(f.GetText(), "Crash in the greenhou");

  Click({1500, 900});  // leaving the field ends the edit
  EXPECT_FALSE(f.IsFocused());
  input.TapKey("backspace");
  EXPECT_EQ(f.GetText(), "Crash in the greenhou") << "keys reach a focused field only";

  Click({150, 320});
  input.TapKey("return");
  EXPECT_FALSE(f.IsFocused());
  // Both ways of ending an edit are told once each, by clicking away and by the return key, even
  // though the text did not change in between.
  EXPECT_EQ(ended, (std::vector<std::string>{"Crash in the greenhou", "Crash in the greenhou"}));
}

TEST_F(ControlsTest, InputFieldLimitCountsCharactersNotBytes) {
  InputField& f = Title();
  f.SetCharacterLimit(4);
  // Five characters but seven bytes in UTF-8. A limit of 4 bytes would keep just the first three
  // characters.
  f.SetText("Grüße");
  EXPECT_EQ(f.GetText(), "Grüß");
  f.Select();
  // The last character takes two bytes, and both have to go or the text would end in a broken
  // sequence.
  f.Backspace();
  EXPECT_EQ(f.GetText(), "Grü");
  f.SetText("");
  EXPECT_TRUE(f.Placeholder()->Enabled());
}

}  // namespace
}  // namespace quillow

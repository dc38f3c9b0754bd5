/*
 * Checks menus through direct calls, without any simulated input: switching with events and fades,
 * lookup by title, layout in pixels, element sizes, labels and pausing. The tests fill in a menu's
 * or element's fields first and then turn the menu on or recalculate, since sizes and rectangles
 * are worked out at that point and not when a field is set. Percent positions count down from the
 * top, while the pixel rectangles measure y up from the bottom, so the expected values convert
 * between the two.
 */
#include <gtest/gtest.h>

#include "platform/framework/actions/ActionMenuState.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

namespace quillow {
namespace {

// Turns menu events into readable lines. The handlers hold the address of this object, so it must
// stay where it was made and must not be copied or moved while they are subscribed.
struct MenuEventLog {
  std::vector<std::string> lines;
  Subscription on, off;
  explicit MenuEventLog(Framework& fw) {
    on = fw.Events().MenuTurnOn.Subscribe([this](Menu& menu, bool instant) {
      lines.push_back("on " + menu.Title() + (instant ? " instant" : " fading"));
    });
    off = fw.Events().MenuTurnOff.Subscribe([this](Menu& menu, bool instant) {
      lines.push_back("off " + menu.Title() + (instant ? " instant" : " fading"));
    });
  }
};

class FrameworkMenuTest : public testing::FrameworkFixture {};

TEST_F(FrameworkMenuTest, TurningOnAndOffRaisesTheEventsWithTheInstantFlag) {
  struct Case {
    const char* name;
    float transitionTime;
    bool doTransition;
    const char* how;
  };
  // The event says "instant" when no transition is asked for and also when one is asked for but
  // the menu's transition time is zero.
  for (const Case& c : {Case{"Fading", 0.25f, true, "fading"}, Case{"Instant", 0.25f, false, "instant"},
                        Case{"NoTransitionTime", 0.0f, true, "instant"}}) {
    Menu& menu = fw().Menus().CreateMenu(c.name);
    menu.transitionTime = c.transitionTime;
    // A new log for each case, so the lines compared below come from this menu alone.
    MenuEventLog events(fw());

    EXPECT_TRUE(menu.TurnOn(c.doTransition));
    EXPECT_FALSE(menu.TurnOn(c.doTransition)) << "already on";
    // Longer than the 0.25 second fade, so the menu is fully on before it is turned off.
    StepSeconds(0.5);
    EXPECT_TRUE(menu.TurnOff(c.doTransition));
    EXPECT_FALSE(menu.TurnOff(c.doTransition)) << "already going off";

    const std::string title = c.name;
    // Exactly two lines: the refused second calls to TurnOn and TurnOff raise no event.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"on " + title + " " + c.how, "off " + title + " " + c.how}));
  }
}

TEST_F(FrameworkMenuTest, AFadeKeepsTheMenuVisibleUntilItIsOver) {
  Menu& menu = fw().Menus().CreateMenu("Options");
  menu.transitionTime = 0.3f;

  menu.TurnOn();
  // A menu counts as on from the first moment of its fade in, not from the end of it.
  EXPECT_TRUE(menu.IsOn());
  EXPECT_TRUE(menu.IsFading());
  StepSeconds(0.35);
  EXPECT_FALSE(menu.IsFading());
  EXPECT_FLOAT_EQ(menu.Alpha(), 1.0f);

  menu.TurnOff();
  // While fading out a menu is neither on nor off, so the two queries are not opposites. IsVisible
  // is the one that covers the whole fade.
  EXPECT_FALSE(menu.IsOn());
  EXPECT_FALSE(menu.IsOff());
  EXPECT_TRUE(menu.IsVisible());
  // Menus fade in real time: a paused game still closes its menus.
  world().Clock().SetTimeScale(0);
  StepSeconds(0.35);
  EXPECT_TRUE(menu.IsOff());
  EXPECT_FALSE(menu.IsVisible());
}

TEST_F(FrameworkMenuTest, ActionsTurnMenusOnAndOffByName) {
  Menu& menu = fw().Menus().CreateMenu("EscapeMenu");
  MenuEventLog events(fw());
  auto open = std::make_shared<ActionListAsset>("Open");
  // The last argument asks for no transition, which is why the event below reads "instant".
  open->Add<ActionMenuState>("EscapeMenu", true, false);
  // An unknown name is logged and raises no event.
  open->Add<ActionMenuState>("NoSuchMenu", true, false);
  fw().ActionLists().Run(open);
  EXPECT_TRUE(menu.IsOn());
  EXPECT_EQ(events.lines, std::vector<std::string>{"on EscapeMenu instant"});
  EXPECT_TRUE(LogContains("No menu named 'NoSuchMenu' to turn on"));
}

TEST_F(FrameworkMenuTest, MenusAreFoundByTitleAndATitleIsMadeOnce) {
  Menu& first = fw().Menus().CreateMenu("Subtitles");
  EXPECT_EQ(&fw().Menus().CreateMenu("Subtitles"), &first);
  EXPECT_EQ(fw().Menus().Find("Subtitles"), &first);
  // Titles are compared with their case, and a failed lookup creates nothing, so one menu remains.
  EXPECT_EQ(fw().Menus().Find("subtitles"), nullptr);
  EXPECT_EQ(fw().Menus().All().size(), 1u);
}

// The default screen is 1920 × 1080.
TEST_F(FrameworkMenuTest, TheLayoutFollowsSizeTypeManualSizeAndCentre) {
  struct Case {
    const char* name;
    MenuSizeType sizeType;
    Vector2 manualSize;
    bool centred;
    Vector2 centre;
    Rect expected;
  };
  // A centred menu gets half of the space left over on each side: 50 % of 1920 is 960, which
  // leaves 480, and 600 pixels leave (1920 - 600) / 2 = 660.
  const Case cases[] = {
      {"PercentCentred", MenuSizeType::Manual, {50, 50}, true, {}, {480, 270, 960, 540}},
      {"PixelsCentred", MenuSizeType::AbsolutePixels, {600, 400}, true, {}, {660, 340, 600, 400}},
      // Centre at 50 % across and 80 % down from the top: 216 pixels above the bottom.
      {"PercentLow", MenuSizeType::Manual, {100, 20}, false, {50, 80}, {0, 108, 1920, 216}},
  };
  for (const Case& c : cases) {
    Menu& menu = fw().Menus().CreateMenu(c.name);
    menu.sizeType = c.sizeType;
    menu.manualSize = c.manualSize;
    // The other cases rely on a new menu being centred by default.
    if (!c.centred) menu.SetCentre(c.centre);
    menu.Recalculate();
    const Rect r = menu.ScreenRect();
    EXPECT_NEAR(r.x, c.expected.x, 0.01f) << c.name;
    EXPECT_NEAR(r.y, c.expected.y, 0.01f) << c.name;
    EXPECT_NEAR(r.width, c.expected.width, 0.01f) << c.name;
    EXPECT_NEAR(r.height, c.expected.height, 0.01f) << c.name;
  }
}

TEST_F(FrameworkMenuTest, ElementsAreLaidOutFromTheMenuCornerInPercentOfTheScreen) {
  Menu& menu = fw().Menus().CreateMenu("Conversation");
  menu.manualSize = {50, 50};  // 960 × 540 at (480, 270)
  MenuElement& line = menu.AddElement("DialogueList1");
  // These are percentages of the screen, not of the menu: 10 % is 192 pixels from the menu's left
  // edge, where a share of the menu's own width would give 96.
  line.relativePosition = {10, 20};
  line.slotSize = {20, 5};
  line.columns = 2;
  menu.Recalculate();

  EXPECT_EQ(line.GetSize(), Vector2(40, 5));
  // The position plus the size: 10 + 40 across and 20 + 5 down.
  EXPECT_EQ(line.GetSizeFromCorner(), Vector2(50, 25));
  const Rect r = line.ScreenRect();
  EXPECT_NEAR(r.x, 480 + 192, 0.01f);
  EXPECT_NEAR(r.width, 768, 0.01f);
  // 20 % of the height below the menu's top (810), then the element's own height (54).
  EXPECT_NEAR(r.y, 810 - 216 - 54, 0.01f);
  EXPECT_NEAR(r.height, 54, 0.01f);
  EXPECT_EQ(menu.GetElementWithName("DialogueList1"), &line);
  EXPECT_EQ(menu.GetElementWithName("DialogueList2"), nullptr);
}

TEST_F(FrameworkMenuTest, ElementSizesComeFromSlotsOrLabelsAndCanvasMenusKeepTheirs) {
  MenuElement manual("Manual");
  manual.slotSize = {10, 4};
  manual.rows = 3;
  EXPECT_EQ(manual.GetSize(), Vector2(0, 0)) << "not worked out before the first recalculation";
  manual.RecalculateSize(MenuSource::Native);
  // One column of 10 and three rows of 4.
  EXPECT_EQ(manual.GetSize(), Vector2(10, 12));

  MenuElement automatic("Automatic");
  automatic.sizeType = ElementSizeType::Automatic;
  automatic.label = "Quit";
  automatic.RecalculateSize(MenuSource::Native);
  // Taken as a copy, since the next recalculation changes the element's size.
  const Vector2 small = automatic.GetSize();
  automatic.fontScaleFactor = 2;
  automatic.RecalculateSize(MenuSource::Native);
  EXPECT_GT(automatic.GetSize().x, small.x);
  EXPECT_GT(automatic.GetSize().y, small.y);
  // A Cyrillic label is as wide as a Latin one of as many letters, whatever its bytes.
  MenuElement cyrillic("Cyrillic");
  cyrillic.sizeType = ElementSizeType::Automatic;
  cyrillic.label = "\u0412\u044b\u0445\u043e\u0434";  // five letters
  MenuElement latin("Latin");
  latin.sizeType = ElementSizeType::Automatic;
  latin.label = "Leave";
  // In UTF-8 the five Cyrillic letters take ten bytes, so a width counted in bytes would come out
  // longer than that of "Leave".
  cyrillic.RecalculateSize(MenuSource::Native);
  latin.RecalculateSize(MenuSource::Native);
  EXPECT_EQ(cyrillic.GetSize(), latin.GetSize());

  MenuElement line("SubsLineLabel");
  line.sizeType = ElementSizeType::Automatic;
  line.columns = 2;
  // A size that was set is shared out among the slots: 80 over two columns gives slots 40 wide,
  // with the single row keeping the full 17.
  line.SetSize({80, 17});
  line.RecalculateSize(MenuSource::Native);
  EXPECT_EQ(line.GetSize(), Vector2(80, 17)) << "a size that was set survives recalculation";
  EXPECT_EQ(line.slotSize, Vector2(40, 17));

  MenuElement canvas("Canvas");
  canvas.slotSize = {7, 7};
  // For a canvas menu the slot size is ignored, so the size stays at zero instead of becoming 7 by
  // 7.
  canvas.RecalculateSize(MenuSource::UiCanvas);
  EXPECT_EQ(canvas.GetSize(), Vector2(0, 0));
}

TEST_F(FrameworkMenuTest, LabelsFallBackToThePlainLabelForALanguageWithoutOne) {
  MenuElement button("SaveButton");
  button.label = "Save";
  button.SetLabel(2, "Speichern");
  button.SetLabel(3, "");
  EXPECT_EQ(button.GetLabel(2), "Speichern");
  EXPECT_EQ(button.GetLabel(1), "Save");
  EXPECT_EQ(button.GetLabel(3), "Save");
}

TEST_F(FrameworkMenuTest, ThePausingMenuPausesTheGameWhileItIsOn) {
  Menu& pause = fw().Menus().CreateMenu("Pause");
  pause.pausesGame = true;
  Menu& hud = fw().Menus().CreateMenu("Keepables");
  // This menu stays on throughout, which shows that being on does not pause the game unless the
  // menu is marked for it.
  hud.TurnOn(false);
  EXPECT_FALSE(fw().State().IsPaused());
  pause.TurnOn(false);
  EXPECT_TRUE(fw().State().IsPaused());
  EXPECT_FALSE(fw().State().IsInGameplay());
  pause.TurnOff(false);
  EXPECT_TRUE(fw().State().IsInGameplay());
}

}  // namespace
}  // namespace quillow

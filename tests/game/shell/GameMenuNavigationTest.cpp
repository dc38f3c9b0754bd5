// Steering the game menus without a pointer, frame by frame as the engine runs them: the arrow
// keys and enter, a pad through the input module (stick with repeat, select, back, the menu
// button), the focus going as soon as the mouse or a finger is used, the ring the painter draws,
// and the question a filled Save slot asks before it is written over.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "game/input/ControllerInputModule.h"
#include "game/shell/GameMenus.h"
#include "platform/core/FileIO.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/framework/MenuPainter.h"
#include "platform/input/GamepadLayout.h"
#include "platform/render/Compositor.h"
#include "platform/render/Texture.h"
#include "tests/game/input/InputTestSupport.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

using G = GamepadLayout;

class GameMenuNavigationTest : public testing::WorldFixture {
 protected:
  testing::InputDriver input{*this};
  ControllerInputModule* module = nullptr;

  Framework& fw() { return world().Get<Framework>(); }
  bool On(const char* menu) {
    const Menu* m = fw().Menus().Find(menu);
    return m && m->IsOn();
  }
  // "Menu/Element" of the focus, or "" when none is shown.
  std::string Focus() {
    const MenuElement* focused = fw().Menus().FocusedElement();
    if (!focused) return "";
    for (const auto& menu : fw().Menus().All())
      for (const auto& element : menu->Elements())
        if (element.get() == focused) return menu->Title() + "/" + element->Title();
    return "?";
  }
  void Key(const char* key) {
    input.TapKey(key);
    StepSeconds(0.2);
  }
  bool Click(const char* menu, const std::string& element) {
    Menu* m = fw().Menus().Find(menu);
    MenuElement* e = m ? m->GetElementWithName(element) : nullptr;
    if (!m || !m->IsOn() || !e || !e->isVisible) return false;
    input.Click(e->ScreenRect().Center());
    StepSeconds(0.3);
    return true;
  }
  void Room(const char* name = "Study") {
    LoadScene(name, [this, name](World& w) {
      module = &testing::AddInputModule(w);
      if (std::string(name) != "Intro") w.CreateObject("Player").AddComponent<Character>().isPlayer = true;
      w.Get<GameMenus>().AddToRoom();
      if (std::string(name) == "Intro") w.Get<GameMenus>().AddTitleMenu(nullptr, nullptr);
    });
    StepFrames(2);
  }
  // Pixels of the frame in the focus ring's colour.
  int RingPixels() {
    Compositor& compositor = world().Get<Compositor>();
    compositor.Compose();
    const Color ring = world().Get<MenuPainter>().focusColor;
    int count = 0;
    for (const Color32 c : compositor.Frame().Pixels())
      if (std::abs(c.r - ring.r * 255) < 3 && std::abs(c.g - ring.g * 255) < 3 && std::abs(c.b - ring.b * 255) < 3)
        ++count;
    return count;
  }
};

TEST_F(GameMenuNavigationTest, ArrowKeysMoveTheFocusEnterPressesItAndTheMouseTakesItAway) {
  Room();
  Key("escape");
  ASSERT_TRUE(On(GameMenus::ESCAPE));
  EXPECT_EQ(Focus(), "");  // opened by the escape key: no focus until the player steers
  const int roomRing = RingPixels();
  Key("down");  // the first press shows where the focus is
  EXPECT_EQ(Focus(), "EscapeMenu/Resume");
  EXPECT_GT(RingPixels(), roomRing);
  Key("down");
  Key("down");
  EXPECT_EQ(Focus(), "EscapeMenu/Save");
  Key("up");
  EXPECT_EQ(Focus(), "EscapeMenu/Options");
  Key("return");
  ASSERT_TRUE(On(GameMenus::OPTIONS));
  EXPECT_FALSE(On(GameMenus::ESCAPE));
  EXPECT_EQ(Focus(), "Options/MusicLower");  // the focus goes along into the menu that came up
  // Rows: down to the next volume, right along the row to its "+".
  Key("down");
  Key("right");
  EXPECT_EQ(Focus(), "Options/SoundRaise");
  Key("right");  // on across the columns, into the languages on the same row
  EXPECT_EQ(Focus(), "Options/Lang3");
  Key("left");
  EXPECT_EQ(Focus(), "Options/SoundRaise");
  const float before = fw().Options().EnsureLoaded().sfxVolume;
  Key("left");
  Key("return");
  EXPECT_NEAR(fw().Options().EnsureLoaded().sfxVolume, std::max(0.0f, before - GameMenus::VOLUME_STEP), 1e-4);
  // Down the column: the wide subtitles button straight below, then Back under it.
  Key("down");
  Key("down");
  EXPECT_EQ(Focus(), "Options/SubtitlesToggle");
  Key("down");
  EXPECT_EQ(Focus(), "Options/Back");
  Key("down");  // nothing below: the focus stays
  EXPECT_EQ(Focus(), "Options/Back");
  Key("return");
  ASSERT_TRUE(On(GameMenus::ESCAPE));
  EXPECT_EQ(Focus(), "EscapeMenu/Options");  // back where it was in that menu
  // With no game menu on there is no focus (other menus keep their hover); the player who
  // steered finds it at once when the menu comes back.
  Key("escape");
  ASSERT_FALSE(On(GameMenus::ESCAPE));
  EXPECT_EQ(Focus(), "");
  Key("escape");
  ASSERT_TRUE(On(GameMenus::ESCAPE));
  EXPECT_EQ(Focus(), "EscapeMenu/Options");

  // The mouse moving takes the focus and its ring away; the hover is the mouse's again.
  input.MoveMouse({10, 10});
  StepFrames(1);
  EXPECT_EQ(Focus(), "");
  EXPECT_EQ(RingPixels(), roomRing);
  // A finger does the same.
  Key("down");
  ASSERT_NE(Focus(), "");
  input.TouchBegin({20, 20});
  EXPECT_EQ(Focus(), "");
  input.TouchEnd();
}

TEST_F(GameMenuNavigationTest, APadSteersThroughTheInputModuleWithRepeatSelectAndBack) {
  Room();
  testing::OpenGamepadPath(input, *module);
  // The pad's menu button opens the escape menu with the focus shown from the start.
  input.PressJoystickButton(1, G::BUTTON_START);
  input.ReleaseJoystickButton(1, G::BUTTON_START);
  StepSeconds(0.2);
  ASSERT_TRUE(On(GameMenus::ESCAPE));
  EXPECT_EQ(Focus(), "EscapeMenu/Resume");
  // The stick held down: one step, then after a moment it steps again on its own.
  input.SetJoystickAxis(1, G::AXIS_LEFT_Y, 0.9f);  // pads report down as +y
  StepFrames(1);
  EXPECT_EQ(Focus(), "EscapeMenu/Options");
  StepSeconds(0.3);
  EXPECT_EQ(Focus(), "EscapeMenu/Options");
  StepSeconds(0.25);
  EXPECT_EQ(Focus(), "EscapeMenu/Save");
  input.SetJoystickAxis(1, G::AXIS_LEFT_Y, 0.0f);
  StepSeconds(0.5);
  EXPECT_EQ(Focus(), "EscapeMenu/Save");
  // Select opens Save once (the framework's own click at the pad cursor is not a second press).
  input.PressJoystickButton(1, G::BUTTON_A);
  input.ReleaseJoystickButton(1, G::BUTTON_A);
  StepSeconds(0.2);
  ASSERT_TRUE(On(GameMenus::SAVE));
  EXPECT_EQ(Focus(), "Save/SlotPicture1");
  input.SetJoystickAxis(1, G::AXIS_LEFT_X, 0.9f);
  StepFrames(1);
  input.SetJoystickAxis(1, G::AXIS_LEFT_X, 0.0f);
  StepFrames(1);
  EXPECT_EQ(Focus(), "Save/SlotPicture2");  // a slot's picture and name are one stop
  // Back leaves Save for the escape menu.
  input.PressJoystickButton(1, G::BUTTON_B);
  input.ReleaseJoystickButton(1, G::BUTTON_B);
  StepSeconds(0.2);
  EXPECT_FALSE(On(GameMenus::SAVE));
  ASSERT_TRUE(On(GameMenus::ESCAPE));
  EXPECT_EQ(Focus(), "EscapeMenu/Save");
  // The pad's cursor stick moves the pointer: the focus goes.
  input.SetJoystickAxis(1, G::AXIS_RIGHT_X, 0.8f);
  StepFrames(1);
  EXPECT_EQ(Focus(), "");
  input.SetJoystickAxis(1, G::AXIS_RIGHT_X, 0.0f);
}

TEST_F(GameMenuNavigationTest, TheTitleMenuIsSteeredAndAQuestionStartsOnNo) {
  Room("Intro");
  ASSERT_TRUE(On(GameMenus::TITLE));
  Key("down");
  const std::string first = Focus();
  EXPECT_EQ(first.rfind("TitleMenu/", 0), 0u) << first;
  for (int i = 0; i < 8; ++i) Key("down");
  EXPECT_EQ(Focus(), "TitleMenu/Quit");
  Key("return");
  ASSERT_TRUE(On(GameMenus::QUIT_INTRO));
  EXPECT_EQ(Focus(), "QuitIntro/No");
  Key("left");
  EXPECT_EQ(Focus(), "QuitIntro/Yes");
  Key("right");
  Key("return");
  EXPECT_FALSE(On(GameMenus::QUIT_INTRO));
  EXPECT_TRUE(On(GameMenus::TITLE));
  EXPECT_FALSE(fw().QuitRequested());
}

TEST_F(GameMenuNavigationTest, AFilledSlotAsksBeforeItIsWrittenOverAndOnlyYesWritesIt) {
  Room();
  // What slot 1's file holds now.
  const auto contents = [this] {
    const SaveFile* file = fw().Saves().FindSaveFile(1);
    return file ? ReadWholeFile(file->fileName).value_or("") : std::string{};
  };
  Key("escape");
  ASSERT_TRUE(Click(GameMenus::ESCAPE, "Save"));
  ASSERT_TRUE(Click(GameMenus::SAVE, "SlotName1"));  // empty: saved at once, no question
  EXPECT_FALSE(On(GameMenus::OVERWRITE));
  EXPECT_FALSE(On(GameMenus::SAVE));
  ASSERT_NE(contents(), "");
  // Marked, so any write over it shows.
  const std::string path = fw().Saves().FindSaveFile(1)->fileName;
  ASSERT_TRUE(WriteFileAtomically(path, "the first save", std::filesystem::path(path).parent_path() / "staging"));
  const std::string first = contents();
  ASSERT_EQ(first, "the first save");

  Key("escape");
  ASSERT_TRUE(Click(GameMenus::ESCAPE, "Save"));
  ASSERT_TRUE(Click(GameMenus::SAVE, "SlotPicture1"));
  ASSERT_TRUE(On(GameMenus::OVERWRITE));
  EXPECT_TRUE(On(GameMenus::SAVE));  // the question stands over the Save menu
  EXPECT_EQ(fw().Menus().Find(GameMenus::OVERWRITE)->GetElementWithName("Title")->GetLabel(2),
            "Diesen Spielstand überschreiben?");
  // No: back to the slots, nothing written.
  ASSERT_TRUE(Click(GameMenus::OVERWRITE, "No"));
  EXPECT_FALSE(On(GameMenus::OVERWRITE));
  EXPECT_TRUE(On(GameMenus::SAVE));
  EXPECT_EQ(contents(), first);
  // Escape with the question up takes Save and the question away, still nothing written.
  ASSERT_TRUE(Click(GameMenus::SAVE, "SlotName1"));
  ASSERT_TRUE(On(GameMenus::OVERWRITE));
  Key("escape");
  EXPECT_FALSE(On(GameMenus::OVERWRITE));
  EXPECT_FALSE(On(GameMenus::SAVE));
  EXPECT_FALSE(On(GameMenus::BACKDROP));
  EXPECT_EQ(contents(), first);
  // Yes writes it, and the menus close.
  Key("escape");
  ASSERT_TRUE(Click(GameMenus::ESCAPE, "Save"));
  ASSERT_TRUE(Click(GameMenus::SAVE, "SlotName1"));
  ASSERT_TRUE(Click(GameMenus::OVERWRITE, "Yes"));
  EXPECT_FALSE(On(GameMenus::OVERWRITE));
  EXPECT_FALSE(On(GameMenus::SAVE));
  EXPECT_FALSE(On(GameMenus::ESCAPE));
  EXPECT_NE(contents(), first);
}

}  // namespace
}  // namespace quillow

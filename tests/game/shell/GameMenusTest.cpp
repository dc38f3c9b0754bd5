// The game menus as a player meets them in rooms and on the title screen: escape, the
// sub-menus and the way back, the options, quitting to the title and out of the program, and
// rooms changing under menus that live for the whole run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/EscapeButtonPressDetect.h"
#include "game/shell/GameMenus.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

class GameMenusTest : public testing::WorldFixture {
 protected:
  testing::InputDriver input{*this};

  Framework& fw() { return world().Get<Framework>(); }
  bool On(const char* menu) {
    const Menu* m = fw().Menus().Find(menu);
    return m && m->IsOn();
  }
  // Clicks an element of an open menu where the player sees it; false when it is not there.
  bool Click(const char* menu, const std::string& element) {
    Menu* m = fw().Menus().Find(menu);
    MenuElement* e = m ? m->GetElementWithName(element) : nullptr;
    if (!m || !m->IsOn() || !e || !e->isVisible) return false;
    input.Click(e->ScreenRect().Center());
    StepSeconds(0.3);
    return true;
  }
  void Escape() {
    input.TapKey("escape");
    StepSeconds(0.3);
  }

  std::vector<std::string> scenesLoaded;
  Subscription loaded;

  // The title screen, the loading scene and two rooms, every one with the game menus.
  void RegisterGame() {
    world().RegisterScene("Loading", [](World&) {});
    loaded = world().SceneLoaded.Subscribe([this](const std::string& name) { scenesLoaded.push_back(name); });
    world().RegisterScene("Intro", [](World& w) {
      w.Get<GameMenus>().AddToRoom();
      w.Get<GameMenus>().AddTitleMenu(nullptr, nullptr);
    });
    for (const char* room : {"Study", "Greenhouse1"})
      world().RegisterScene(room, [](World& w) {
        w.CreateObject("Player").AddComponent<Character>().isPlayer = true;
        w.Get<GameMenus>().AddToRoom();
      });
  }
  void Enter(const char* scene) {
    world().LoadSceneNow(scene);
    StepFrames(2);
  }
};

TEST_F(GameMenusTest, EscapeOpensTheMenuItsSubMenusLeadBackAndEscapeClosesThem) {
  RegisterGame();
  Enter("Study");
  Escape();
  ASSERT_TRUE(On(GameMenus::ESCAPE));
  EXPECT_TRUE(fw().State().IsPaused());
  ASSERT_TRUE(Click(GameMenus::ESCAPE, "Options"));
  EXPECT_TRUE(On(GameMenus::OPTIONS));
  EXPECT_FALSE(On(GameMenus::ESCAPE));
  // The room stands still behind every game menu, the sub-menus too.
  EXPECT_EQ(world().Clock().TimeScale(), 0.0f);
  // Back leads to the escape menu again.
  ASSERT_TRUE(Click(GameMenus::OPTIONS, "Back"));
  EXPECT_TRUE(On(GameMenus::ESCAPE));
  // Escape on a sub-menu closes it and opens nothing; the next press opens the escape menu.
  ASSERT_TRUE(Click(GameMenus::ESCAPE, "Save"));
  ASSERT_TRUE(On(GameMenus::SAVE));
  Escape();
  EXPECT_FALSE(On(GameMenus::SAVE));
  EXPECT_FALSE(On(GameMenus::ESCAPE));
  EXPECT_FALSE(On(GameMenus::BACKDROP));
  Escape();
  EXPECT_TRUE(On(GameMenus::ESCAPE));
  ASSERT_TRUE(Click(GameMenus::ESCAPE, "Resume"));
  EXPECT_FALSE(On(GameMenus::ESCAPE));
  EXPECT_FALSE(fw().State().IsPaused());
  EXPECT_EQ(world().Clock().TimeScale(), 1.0f);

  // A slowed room gets its own time scale back, not 1.
  world().Clock().SetTimeScale(0.5f);
  Escape();
  EXPECT_EQ(world().Clock().TimeScale(), 0.0f);
  Escape();
  EXPECT_FALSE(On(GameMenus::ESCAPE));
  EXPECT_EQ(world().Clock().TimeScale(), 0.5f);
}

TEST_F(GameMenusTest, QuitInARoomReturnsToTheTitleAndQuitOnTheTitleEndsTheProgram) {
  RegisterGame();
  Enter("Study");
  Escape();
  ASSERT_TRUE(Click(GameMenus::ESCAPE, "Save"));  // the room's form has Save
  Escape();
  Escape();
  ASSERT_TRUE(Click(GameMenus::ESCAPE, "Quit"));
  ASSERT_TRUE(On(GameMenus::QUIT));
  ASSERT_TRUE(Click(GameMenus::QUIT, "No"));
  EXPECT_TRUE(On(GameMenus::ESCAPE));
  ASSERT_TRUE(Click(GameMenus::ESCAPE, "Quit"));
  scenesLoaded.clear();
  ASSERT_TRUE(Click(GameMenus::QUIT, "Yes"));
  StepFrames(2);
  EXPECT_EQ(fw().CurrentSceneName(), "Intro");
  EXPECT_EQ(scenesLoaded, (std::vector<std::string>{"Loading", "Intro"}));  // through the loading scene
  EXPECT_FALSE(fw().QuitRequested());
  EXPECT_TRUE(On(GameMenus::TITLE));
  EXPECT_FALSE(On(GameMenus::ESCAPE));

  // On the title the escape menu has no Save, and closing it brings the title menu back.
  Escape();
  ASSERT_TRUE(On(GameMenus::ESCAPE));
  EXPECT_FALSE(On(GameMenus::TITLE));
  EXPECT_FALSE(Click(GameMenus::ESCAPE, "Save"));
  Escape();
  EXPECT_FALSE(On(GameMenus::ESCAPE));
  EXPECT_TRUE(On(GameMenus::TITLE));
  Escape();
  ASSERT_TRUE(Click(GameMenus::ESCAPE, "Quit"));
  EXPECT_TRUE(On(GameMenus::QUIT_INTRO));
  EXPECT_FALSE(On(GameMenus::QUIT));
  ASSERT_TRUE(Click(GameMenus::QUIT_INTRO, "Yes"));
  EXPECT_TRUE(fw().QuitRequested());
}

TEST_F(GameMenusTest, TheTitleMenusSubMenusLeadBackToIt) {
  RegisterGame();
  Enter("Intro");
  ASSERT_TRUE(On(GameMenus::TITLE));
  // No save yet: nothing to continue.
  EXPECT_FALSE(Click(GameMenus::TITLE, "Continue"));
  ASSERT_TRUE(Click(GameMenus::TITLE, "Options"));
  EXPECT_FALSE(On(GameMenus::TITLE));
  ASSERT_TRUE(Click(GameMenus::OPTIONS, "Back"));
  EXPECT_TRUE(On(GameMenus::TITLE));
  EXPECT_FALSE(On(GameMenus::ESCAPE));
  // Escape on a sub-menu of the title closes it and the title menu comes back.
  ASSERT_TRUE(Click(GameMenus::TITLE, "Load"));
  Escape();
  EXPECT_FALSE(On(GameMenus::LOAD));
  EXPECT_TRUE(On(GameMenus::TITLE));
  ASSERT_TRUE(Click(GameMenus::TITLE, "Quit"));
  ASSERT_TRUE(Click(GameMenus::QUIT_INTRO, "No"));
  EXPECT_TRUE(On(GameMenus::TITLE));
  EXPECT_FALSE(fw().QuitRequested());
}

TEST_F(GameMenusTest, VolumesMoveInTenthsWithinTheirRangeAndSubtitlesToggle) {
  RegisterGame();
  Enter("Study");
  OptionsData& options = fw().Options().EnsureLoaded();
  options.musicVolume = 0.95f;
  Escape();
  ASSERT_TRUE(Click(GameMenus::ESCAPE, "Options"));
  ASSERT_TRUE(Click(GameMenus::OPTIONS, "MusicRaise"));
  EXPECT_FLOAT_EQ(fw().Options().Data()->musicVolume, 1.0f);
  ASSERT_TRUE(Click(GameMenus::OPTIONS, "MusicRaise"));
  EXPECT_FLOAT_EQ(fw().Options().Data()->musicVolume, 1.0f);
  EXPECT_EQ(fw().Menus().Find(GameMenus::OPTIONS)->GetElementWithName("MusicValue")->GetLabel(1), "100 %");
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(Click(GameMenus::OPTIONS, "SoundLower"));
  EXPECT_FLOAT_EQ(fw().Options().Data()->sfxVolume, 0.0f);
  EXPECT_EQ(fw().Menus().Find(GameMenus::OPTIONS)->GetElementWithName("SoundValue")->GetLabel(5), "0 %");
  ASSERT_TRUE(Click(GameMenus::OPTIONS, "SpeechLower"));
  EXPECT_NEAR(fw().Options().Data()->speechVolume, 0.9f, 1e-6);
  const bool subtitles = fw().Options().Data()->showSubtitles;
  ASSERT_TRUE(Click(GameMenus::OPTIONS, "SubtitlesToggle"));
  EXPECT_EQ(fw().Options().Data()->showSubtitles, !subtitles);
  ASSERT_TRUE(Click(GameMenus::OPTIONS, "Lang2"));
  EXPECT_EQ(fw().Options().GetLanguage(), 2);

  // The options are stored: a fresh run reads them back.
  NewWorld();
  const OptionsData& stored = world().Get<Framework>().Options().EnsureLoaded();
  EXPECT_FLOAT_EQ(stored.musicVolume, 1.0f);
  EXPECT_FLOAT_EQ(stored.sfxVolume, 0.0f);
  EXPECT_EQ(stored.showSubtitles, !subtitles);
  EXPECT_EQ(stored.language, 2);
}

TEST_F(GameMenusTest, TenRoomChangesKeepOneSetOfMenusAndOneEscapeObject) {
  RegisterGame();
  Enter("Study");
  const std::size_t menus = fw().Menus().All().size();
  const std::size_t escapeElements = fw().Menus().Find(GameMenus::ESCAPE)->Elements().size();
  for (int i = 0; i < 10; ++i) Enter(i % 2 ? "Study" : "Greenhouse1");
  EXPECT_EQ(fw().Menus().All().size(), menus);
  EXPECT_EQ(fw().Menus().Find(GameMenus::ESCAPE)->Elements().size(), escapeElements);
  EXPECT_EQ(world().FindObjectsOfType<EscapeButtonPressDetect>().size(), 1u);
  // One press, one opening: no escape object of a room left behind still listens.
  input.TapKey("escape");
  StepSeconds(0.3);
  EXPECT_TRUE(On(GameMenus::ESCAPE));
  EXPECT_EQ(world().Log().Count("esc key was pressed TurnOnMenu"), 1u);
}

}  // namespace
}  // namespace quillow

// The escape menu and its rules, the bug-report toggle, and the delayed autosave, driven through
// real key presses and frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/shell/ActionSaveWhenSafe.h"
#include "game/shell/EscapeButtonPressDetect.h"
#include "platform/framework/Framework.h"
#include "platform/framework/actions/ActionWait.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

using Trail = std::shared_ptr<std::vector<std::string>>;

// Records its tag when the list reaches it, which lets a test see which lists ran and in what
// order. The trail is shared, so every note made by one fixture writes to the same vector.
class Note : public Action {
 public:
  Note(Trail trail, std::string tag) : trail_(std::move(trail)), tag_(std::move(tag)) {}
  float Run() override {
    trail_->push_back(tag_);
    // Zero asks for no waiting time, so a menu change placed behind the note is not held up.
    return 0;
  }

 private:
  Trail trail_;
  std::string tag_;
};

// Builds a room around the escape object and gives each of its lists a note. Tests press keys or
// step frames, then compare the trail, the menus' states and the log.
class EscapeTest : public testing::WorldFixture {
 protected:
  testing::InputDriver input{*this};
  // The trail belongs to the fixture and not to the world. NewWorld leaves it as it is, so tests
  // that loop over worlds clear it themselves.
  Trail trail = std::make_shared<std::vector<std::string>>();

  Framework& fw() { return world().Get<Framework>(); }
  // The result of Find is dereferenced unchecked, so Room must have created the menus in the
  // current world first.
  Menu& M(const char* name) { return *fw().Menus().Find(name); }

  // A list that notes its name and turns a menu on or off.
  std::shared_ptr<ActionListAsset> List(const std::string& name, const char* menu = nullptr, bool on = true) {
    auto list = std::make_shared<ActionListAsset>(name);
    list->actionListType = ActionListType::RunInBackground;
    list->Add<Note>(trail, name);
    // Without a menu name the list only leaves its note, as saveGameAfterDelay does.
    if (menu) list->Add<ActionMenuState>(menu, on, false);
    return list;
  }

  // A room with a player, the nine menus ("Keepables" on) and the object with all its lists.
  EscapeButtonPressDetect& Room(const std::string& scene = "Room") {
    // A transition time of 0 lets a menu be fully on or off at once, so the checks need not wait
    // for a fade.
    for (const char* name :
         {"EscapeMenu", "Options", "Save", "Load", "Quit", "QuitIntro", "Keepables", "Conversation", "Subtitles"})
      fw().Menus().CreateMenu(name).transitionTime = 0;
    M("Keepables").TurnOn(false);
    EscapeButtonPressDetect* detect = nullptr;
    LoadScene(scene, [&](World& w) {
      w.CreateObject("Player").AddComponent<Character>().isPlayer = true;
      auto& d = w.CreateObject("EscapeButtonPressDetect").AddComponent<EscapeButtonPressDetect>();
      d.openEscMenuNormal = List("openEscMenuNormal", "EscapeMenu", true);
      d.closeEscMenuNormal = List("closeEscMenuNormal", "EscapeMenu", false);
      // The intro pair switches the same EscapeMenu as the normal pair, so only the trail tells
      // which of them ran.
      d.openEscMenuIntro = List("openEscMenuIntro", "EscapeMenu", true);
      d.closeEscMenuIntro = List("closeEscMenuIntro", "EscapeMenu", false);
      d.closeOptions = List("closeOptions", "Options", false);
      d.closeSave = List("closeSave", "Save", false);
      d.closeLoad = List("closeLoad", "Load", false);
      d.closeQuit = List("closeQuit", "Quit", false);
      d.closeQuitIntro = List("closeQuitIntro", "QuitIntro", false);
      d.saveGameAfterDelay = List("saveGameAfterDelay");
      detect = &d;
    });
    StepFrames(1);
    // The reference points into the current world. After NewWorld, Room has to be called again to
    // get a valid one.
    return *detect;
  }

  std::shared_ptr<ActionListAsset> Running(const std::string& name) {
    auto list = std::make_shared<ActionListAsset>(name);
    list->actionListType = ActionListType::RunInBackground;
    // The 100 s wait keeps the list active well beyond the few frames a test steps after starting
    // it.
    list->Add<ActionWait>(100.0f);
    fw().ActionLists().Run(list);
    return list;
  }
};

TEST_F(EscapeTest, EscapeOpensAndClosesTheMenuWithTheNormalPair) {
  Room();
  input.TapKey("escape");
  EXPECT_TRUE(M("EscapeMenu").IsOn());
  // The log shows the menu's state as it was when the press was handled, so it reads False
  // although the menu is on by now.
  EXPECT_TRUE(LogContains("EscapeMenu.IsOn()False"));
  EXPECT_TRUE(LogContains("esc key was pressed TurnOnMenu"));
  EXPECT_TRUE(LogContains("didCloseSubmenu: False"));
  input.TapKey("escape");
  EXPECT_TRUE(M("EscapeMenu").IsOff());
  EXPECT_TRUE(LogContains("esc key was pressed TurnOffMenu"));
  // Comparing the whole trail also catches an extra list or a wrong order.
  EXPECT_EQ(*trail, (std::vector<std::string>{"openEscMenuNormal", "closeEscMenuNormal"}));
}

TEST_F(EscapeTest, ARunningListBlocksTheEscapePressUnlessItIsLightOrTheSceneIsTheIntro) {
  struct Case {
    const char* scene;
    const char* runningList;
    bool opens;
    const char* openList;
  };
  // The first two cases differ only in the list's name, the first and third only in the scene, so
  // each exception is tested on its own.
  const Case cases[] = {
      {"Room", "DoorCreaks", false, ""},
      {"Room", "Light", true, "openEscMenuNormal"},
      {"Intro", "DoorCreaks", true, "openEscMenuIntro"},
  };
  for (const Case& c : cases) {
    NewWorld(DefaultConfig());
    trail->clear();
    Room(c.scene);
    auto running = Running(c.runningList);
    input.TapKey("escape");
    EXPECT_EQ(M("EscapeMenu").IsOn(), c.opens) << c.scene << " " << c.runningList;
    // The blocking line must name the list when the press is refused and must be absent when the
    // menu opens.
    EXPECT_EQ(LogContains(std::string("activeList.actionList.name blocking: ") + c.runningList), !c.opens);
    const std::vector<std::string> expected =
        c.opens ? std::vector<std::string>{c.openList} : std::vector<std::string>{};
    EXPECT_EQ(*trail, expected) << c.scene;
  }
}

TEST_F(EscapeTest, TheIntroAndTheBufferStreamOpenTheMenuWithoutDirectControl) {
  struct Case {
    const char* scene;
    bool keepablesOn;
    bool opens;
  };
  // Control is locked in all four cases. The ordinary room then refuses the press, the intro
  // accepts it even without Keepables, and BufferStream accepts it only while Keepables is on.
  for (const Case& c : {Case{"Room", true, false}, Case{"Intro", false, true}, Case{"BufferStream", true, true},
                        Case{"BufferStream", false, false}}) {
    NewWorld(DefaultConfig());
    Room(c.scene);
    fw().State().SetDirectControlLocked(true);
    if (!c.keepablesOn) M("Keepables").TurnOff(false);
    input.TapKey("escape");
    EXPECT_EQ(M("EscapeMenu").IsOn(), c.opens) << c.scene << (c.keepablesOn ? " with" : " without") << " Keepables";
  }
}

TEST_F(EscapeTest, OpenSubMenusAreClosedFirstAndTheNextPressOpensTheMenu) {
  Room();
  M("Save").TurnOn(false);
  M("Quit").TurnOn(false);
  input.TapKey("escape");
  // One press closes both open menus, Save before Quit, and does not open the escape menu as well.
  EXPECT_EQ(*trail, (std::vector<std::string>{"closeSave", "closeQuit"}));
  EXPECT_TRUE(M("Save").IsOff());
  EXPECT_TRUE(M("EscapeMenu").IsOff());
  EXPECT_TRUE(LogContains("didCloseSubmenu: True"));
  input.TapKey("escape");
  EXPECT_TRUE(M("EscapeMenu").IsOn());
}

TEST_F(EscapeTest, DuringAConversationEscapeOnlyClosesAnOpenMenu) {
  Room();
  M("Conversation").TurnOn(false);
  input.TapKey("escape");
  EXPECT_TRUE(M("EscapeMenu").IsOff());
  EXPECT_TRUE(trail->empty());
  // The menu is turned on directly, since escape would not open it during a conversation. No
  // opening list runs, so the trail holds the closing one alone.
  M("EscapeMenu").TurnOn(false);
  input.TapKey("escape");
  EXPECT_TRUE(M("EscapeMenu").IsOff());
  EXPECT_EQ(*trail, std::vector<std::string>{"closeEscMenuNormal"});
}

TEST_F(EscapeTest, TheDelayedAutosaveRunsOnceInTheFirstSafeFrame) {
  EscapeButtonPressDetect& detect = Room();
  M("Conversation").TurnOn(false);
  M("Subtitles").TurnOn(false);
  auto ask = std::make_shared<ActionListAsset>("Ask");
  ask->actionListType = ActionListType::RunInBackground;
  ask->Add<ActionSaveWhenSafe>();
  // The second request finds shouldSave already set, so it must not lead to a second save.
  ask->Add<ActionSaveWhenSafe>();
  fw().ActionLists().Run(ask);
  EXPECT_TRUE(LogContains("tell code to SaveWhenSafe"));
  EXPECT_TRUE(detect.shouldSave);
  StepFrames(3);
  // The two conditions are lifted one after the other, which shows that the end of the
  // conversation alone does not release the save.
  M("Conversation").TurnOff(false);
  StepFrames(3);
  EXPECT_TRUE(trail->empty()) << "the subtitle is still up";
  M("Subtitles").TurnOff(false);
  StepFrames(1);
  EXPECT_EQ(*trail, std::vector<std::string>{"saveGameAfterDelay"});
  EXPECT_TRUE(LogContains("Delayed autosave - Actually Save game, it's now safe"));
  // A save left over from the second request would show up within these frames.
  StepFrames(5);
  EXPECT_EQ(trail->size(), 1u) << "two requests, one save";

  // Not in a frame in which escape opened the menu: the save waits for the next frame.
  trail->clear();
  detect.SaveWhenSafe();
  // Press and release are separate so that the trail can be read between them. The save then runs
  // with the escape menu still on, so that menu does not hold it back.
  input.PressKey("escape");
  EXPECT_EQ(*trail, std::vector<std::string>{"openEscMenuNormal"});
  input.ReleaseKey("escape");
  EXPECT_EQ(*trail, (std::vector<std::string>{"openEscMenuNormal", "saveGameAfterDelay"}));
}

// Each of the three conditions of the safe frame holds the delayed autosave on its own: a
// skippable cut-scene running, the conversation menu on, the subtitles on. A cut-scene that
// cannot be skipped does not hold it.
TEST_F(EscapeTest, EachConditionOfTheSafeFrameHoldsTheAutosaveAlone) {
  enum class Hold { SkippableCutscene, Conversation, Subtitles, UnskippableCutscene };
  struct Case {
    const char* what;
    Hold hold;
    bool holds;
  };
  const Case cases[] = {
      {"a skippable cut-scene", Hold::SkippableCutscene, true},
      {"the conversation menu", Hold::Conversation, true},
      {"the subtitles", Hold::Subtitles, true},
      {"a cut-scene that cannot be skipped", Hold::UnskippableCutscene, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewWorld();
    trail->clear();
    EscapeButtonPressDetect& detect = Room();
    std::shared_ptr<ActionListAsset> cutscene;
    if (c.hold == Hold::SkippableCutscene || c.hold == Hold::UnskippableCutscene) {
      cutscene = std::make_shared<ActionListAsset>("Cutscene");
      cutscene->actionListType = ActionListType::PauseGameplay;
      // The two cut-scene cases differ in this flag alone, so it accounts for their different
      // results.
      cutscene->isSkippable = c.hold == Hold::SkippableCutscene;
      // The wait has to outlast the six frames stepped below and still end within the 0.6 s
      // stepped after them.
      cutscene->Add<ActionWait>(0.5f);
      fw().ActionLists().Run(cutscene);
      StepFrames(1);
      // Without this check the unskippable case could pass simply because no cut-scene was
      // running.
      ASSERT_TRUE(fw().ActionLists().IsCutsceneRunning());
    }
    if (c.hold == Hold::Conversation) M("Conversation").TurnOn(false);
    if (c.hold == Hold::Subtitles) M("Subtitles").TurnOn(false);
    detect.SaveWhenSafe();
    StepFrames(5);
    // For the unskippable cut-scene the save is expected here already, while the cut-scene still
    // runs.
    EXPECT_EQ(trail->empty(), c.holds) << "while it is on";
    // Lifted, the next frame saves.
    if (c.hold == Hold::Conversation) M("Conversation").TurnOff(false);
    if (c.hold == Hold::Subtitles) M("Subtitles").TurnOff(false);
    if (cutscene) StepSeconds(0.6);
    StepFrames(1);
    ASSERT_FALSE(fw().ActionLists().IsCutsceneRunning());
    // The trail is not cleared after the first check, so a single entry also shows that the
    // unskippable case did not save again later.
    EXPECT_EQ(*trail, std::vector<std::string>{"saveGameAfterDelay"});
  }
}

TEST_F(EscapeTest, TheLoadingSceneIgnoresEscapeAndHoldsTheAutosave) {
  world().RegisterScene("Loading", [](World&) {});
  EscapeButtonPressDetect& detect = Room();
  detect.SaveWhenSafe();
  // The object lives on through scene changes here; the loading scene comes and goes.
  world().DontDestroyOnLoad(detect.GetGameObject());
  world().DontDestroyOnLoad(*world().Find("Player"));
  world().LoadSceneNow("Loading");
  trail->clear();
  // Setting the flag by hand after clearing the trail makes sure a request is pending, whatever
  // became of the first one during the scene change.
  detect.shouldSave = true;
  StepFrames(1);
  EXPECT_FALSE(detect.escEnabled);
  input.TapKey("escape");
  EXPECT_TRUE(M("EscapeMenu").IsOff());
  EXPECT_TRUE(trail->empty()) << "no save while the loading scene is up";
  world().RegisterScene("Study", [](World&) {});
  world().LoadSceneNow("Study");
  StepFrames(1);
  EXPECT_TRUE(detect.escEnabled);
  // The request outlived the loading scene and is carried out in the first frame of the next one.
  EXPECT_EQ(*trail, std::vector<std::string>{"saveGameAfterDelay"});
}

TEST_F(EscapeTest, ShiftBShowsAndHidesTheBugReportToggle) {
  Room();
  // The toggle is added after the room's first frame, so it starts out shown and the first shift+b
  // hides it.
  GameObject& toggleObject = world().CreateObject("ShowReportBugUIToggle");
  auto& image = toggleObject.AddComponent<Image>();
  auto& toggle = toggleObject.AddComponent<Toggle>();
  input.TapKey("b");
  EXPECT_TRUE(image.IsActiveAndEnabled()) << "b alone does nothing";
  // Shift is held while b is tapped. The left key is used for hiding and the right one for
  // showing, so both are covered.
  input.PressKey("left shift");
  input.TapKey("b");
  EXPECT_FALSE(image.Enabled());
  EXPECT_FALSE(toggle.Interactable());
  input.ReleaseKey("left shift");
  input.PressKey("right shift");
  input.TapKey("b");
  EXPECT_TRUE(image.Enabled());
  EXPECT_TRUE(toggle.Interactable());
  // Two lines for three taps of b: the tap without shift logged nothing.
  EXPECT_EQ(LogCount("shift+b pressed"), 2u);
  // Every scene starts with it hidden.
  world().Get<Framework>().Events().AfterSceneChange.Invoke(false);
  // The second shift+b had left the image on, so it is the scene change that hid it.
  EXPECT_FALSE(image.Enabled());
}

TEST_F(EscapeTest, UsEnglishSavesLabelMonthFirstUntilTheObjectIsDisabled) {
  struct Case {
    const char* culture;
    int language;
    const char* format;
  };
  for (const Case& c : {Case{"en-US", 1, "MM/dd/yy hh:mm"}, Case{"en-GB", 1, "custom"}, Case{"en-US", 2, "custom"}}) {
    WorldConfig config = DefaultConfig();
    config.device.cultureName = c.culture;
    NewWorld(config);
    // "custom" is a marker: if it is still there after Room, the object left the format alone.
    // Both the format and the language are set before Room, so the object meets them when it
    // starts.
    fw().Settings().customSaveFormat = "custom";
    fw().Options().EnsureLoaded().language = c.language;
    EscapeButtonPressDetect& detect = Room();
    // Only the en-US culture together with language 1 changes the format; either one alone keeps
    // "custom".
    EXPECT_EQ(fw().Settings().customSaveFormat, c.format) << c.culture << " " << c.language;
    detect.SetEnabled(false);
    // Disabling sets the day-first format in all three cases, even where "custom" had been left in
    // place.
    EXPECT_EQ(fw().Settings().customSaveFormat, "dd/MM/yy hh:mm");
  }
}

}  // namespace
}  // namespace quillow

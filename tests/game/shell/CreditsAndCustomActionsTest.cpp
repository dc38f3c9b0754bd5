// The credits' scroll and real-time return, and the game's table of custom actions.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/shell/ActionChangeLanguage.h"
#include "game/shell/ActionChangeObjectState.h"
#include "game/shell/ActionCheckSwitchPlatform.h"
#include "game/shell/ActionDebugLog.h"
#include "game/shell/CreditsController.h"
#include "game/shell/EscapeButtonPressDetect.h"
#include "game/shell/GameCustomActions.h"
#include "platform/framework/Framework.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// Checks the credits screen and the game's custom actions by running them in a simulated world.
// The credits tests build a small scene, step frames or seconds, then read the panel's height and
// the log. The action tests look a row up in the table, let it make its action and run that in a
// list with a marker line behind it. The log is the main evidence: the lists here write lines to
// it, and counting a line tells how often its list ran.
class CreditsTest : public testing::WorldFixture {
 protected:
  testing::InputDriver input{*this};
  Framework& fw() { return world().Get<Framework>(); }

  // The panel starts at -500, so a height near 0 after the first frame shows that the controller
  // placed it there. The controller is looked up again after loading, because the reference made
  // in the lambda ends with it.
  CreditsController& Credits() {
    LoadScene("Credits", [](World& w) {
      GameObject& panel = w.CreateObject("Panel");
      RectTransform& rt = RectTransform::Ensure(panel);
      rt.SetAnchoredPosition({0, -500});
      auto& credits = w.CreateObject("CreditsController").AddComponent<CreditsController>();
      credits.rt = &rt;
      credits.actionlistBackToMainMenu = std::make_shared<ActionListAsset>("BackToMainMenu");
      credits.actionlistBackToMainMenu->actionListType = ActionListType::RunInBackground;
      // The return list only logs, so the count of this line is the number of times the return
      // ran.
      credits.actionlistBackToMainMenu->Add<ActionLogLine>("back to the main menu");
    });
    return *world().FindObjectOfType<CreditsController>();
  }
  float PanelY() { return RectTransform::Ensure(*world().Find("Panel")).AnchoredPosition().y; }
};

TEST_F(CreditsTest, TheScrollAndTheReturnRunInRealTimeAlsoWithTheGamePaused) {
  Credits();
  // With a time scale of 0 scaled time stands still, so movement after this must come from real
  // time.
  world().Clock().SetTimeScale(0);
  StepFrames(1);
  EXPECT_NEAR(PanelY(), 0, 10) << "starts from 0";
  StepSeconds(5);
  // Half of the final 2900 after 5 s means 290 units a second. The margin of 15 is about 0.05 s of
  // scrolling, which leaves room for the frame stepped earlier.
  EXPECT_NEAR(PanelY(), 1450, 15);
  StepSeconds(5.1);
  // About 10.1 s have passed, so the panel must rest exactly at its end value and not run past it.
  EXPECT_FLOAT_EQ(PanelY(), 2900);
  EXPECT_FALSE(LogContains("back to the main menu"));
  // 5 + 5.1 + 0.8 is 10.9 s, just short of the 11 s wait; the 0.2 s that follow carry it over.
  StepSeconds(0.8);
  EXPECT_FALSE(LogContains("back to the main menu")) << "not before 11 s";
  StepSeconds(0.2);
  EXPECT_EQ(LogCount("back to the main menu"), 1u);
}

TEST_F(CreditsTest, EscapeReturnsAtOnceAndTheTimedReturnNoLongerFires) {
  Credits();
  StepSeconds(3);
  input.TapKey("escape");
  EXPECT_EQ(LogCount("back to the main menu"), 1u);
  // 3 + 9 is 12 s, past the 11 s mark, so a timed return still pending would raise the count to 2.
  // The same span takes the scroll to its end.
  StepSeconds(9);
  EXPECT_EQ(LogCount("back to the main menu"), 1u);
  EXPECT_FLOAT_EQ(PanelY(), 2900) << "the scroll is not stopped";
}

TEST_F(CreditsTest, ReEnablingRestartsTheScrollAndTheWait) {
  CreditsController& credits = Credits();
  StepSeconds(6);
  credits.SetEnabled(false);
  credits.SetEnabled(true);
  StepFrames(1);
  // After 6 s the first scroll stood near 6 * 290 = 1740, so a height below 50 needs a fresh
  // start.
  EXPECT_LT(PanelY(), 50) << "one scroll, from 0 again";
  // Now 11 s and a frame have passed since the first enabling, but only 5 s since the second.
  StepSeconds(5);
  EXPECT_NEAR(PanelY(), 1450, 15);
  EXPECT_FALSE(LogContains("back to the main menu")) << "the first wait would have fired by now";
  // The second wait is 11.1 s old here. One line in total means that it fired and the first wait
  // never did.
  StepSeconds(6.1);
  EXPECT_EQ(LogCount("back to the main menu"), 1u);
}

class CustomActionsTest : public testing::WorldFixture {
 protected:
  Framework& fw() { return world().Get<Framework>(); }
  // Runs one action alone in a list followed by a marker, and tells whether the list went on.
  bool RunAlone(std::shared_ptr<Action> action) {
    auto list = std::make_shared<ActionListAsset>("Story");
    list->actionListType = ActionListType::RunInBackground;
    list->actions.push_back(std::move(action));
    list->Add<ActionLogLine>("list went on");
    // Several runs share one world and its log, so the marker is counted against the earlier runs:
    // a second run has to take it from 1 to 2.
    const std::size_t before = LogCount("list went on");
    fw().ActionLists().Run(list);
    // No frame is stepped after Run, so an action that made the list wait would count as not going
    // on.
    return LogCount("list went on") == before + 1;
  }
};

TEST_F(CustomActionsTest, TheTableHoldsTheElevenWithTheirTitlesAndDescriptions) {
  struct Row {
    const char* title;
    const char* description;  // empty: not quoted for the game, its own folder's tests hold it
    GameCustomAction::Kind kind;
  };
  using Kind = GameCustomAction::Kind;
  const Row rows[] = {
      {"Check if Autosave was made with the demo", "", Kind::Check},
      {"Replace last with Autosave", "", Kind::Plain},
      {"Save When Safe", "send save when safe command", Kind::Plain},
      {"Set Language", "1=EN, 2=DE, 3=ES, 4=FR, 5=IT, 6=PT, 7=RU, 8=KR, 9=CN, 10=JP", Kind::Plain},
      {"Set achievement", "activate an achievement", Kind::Plain},
      {"Call Gamecenter", "Open Gamecenter Screen", Kind::Plain},
      {"Check if platform is Switch", "Checks if the existing platform is a Nintendo Switch", Kind::Check},
      {"Remove all inventory Items", "Use to Remove all inventory Items the player is carrying", Kind::Plain},
      {"Debug log", "sends a debug log message", Kind::Plain},
      {"ShowHints", "Show Hints", Kind::Plain},
      {"Change object state", "Sets a scene object active or inactive", Kind::Plain},
  };
  const auto& table = GameCustomActions();
  // This has to stop the test on a mismatch, because the loop indexes rows with the table's size.
  ASSERT_EQ(table.size(), std::size(rows));
  // Rows are compared by position, so the order of the table is checked along with its content.
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].title, rows[i].title);
    EXPECT_EQ(table[i].kind, rows[i].kind) << rows[i].title;
    ASSERT_TRUE(table[i].make) << rows[i].title;
    auto action = table[i].make();
    EXPECT_EQ(action->title, rows[i].title);
    EXPECT_EQ(action->category, ActionCategory::Custom) << rows[i].title;
    // The kind in the table and the action's own answer are stored apart and have to agree.
    EXPECT_EQ(action->IsCheck(), rows[i].kind == Kind::Check) << rows[i].title;
    if (*rows[i].description) {
      EXPECT_EQ(action->description, rows[i].description);
    }
  }
  // The lookup returns a pointer into the table itself. "Debug log" is the ninth row, hence index
  // 8.
  EXPECT_EQ(FindGameCustomAction("Debug log"), &table[8]);
  EXPECT_EQ(FindGameCustomAction("Nope"), nullptr);
}

TEST_F(CustomActionsTest, EveryActionRunsAndTheListGoesOnInTheSameFrame) {
  LoadScene("Room", [](World& w) {
    w.CreateObject("EscapeButtonPressDetect").AddComponent<EscapeButtonPressDetect>();
    GameObject& lamp = w.CreateObject("Lamp");
    lamp.AddComponent<Hotspot>().screenArea = {10, 10, 50, 50};
  });
  StepFrames(1);
  fw().Inventory().DefineItem(1, "Key");
  fw().Inventory().DefineItem(2, "Coin");

  struct Case {
    const char* title;
    std::function<void(Action&)> setUp;
    std::function<void()> check;
  };
  GameObject* lamp = world().Find("Lamp");
  // The cases share one world and their order counts. The second removal runs on an inventory that
  // is already empty, and the last case needs the lamp left inactive by the one before it.
  const Case cases[] = {
      {"Save When Safe", nullptr,
       [&] { EXPECT_TRUE(world().FindObjectOfType<EscapeButtonPressDetect>()->shouldSave); }},
      {"Set Language", [](Action& a) { static_cast<ActionChangeLanguage&>(a).newLangState = 8; },
       [&] { EXPECT_EQ(fw().Options().GetLanguage(), 8); }},
      {"Remove all inventory Items",
       [&](Action&) {
         fw().Inventory().Add(1);
         fw().Inventory().Add(2);
       },
       [&] { EXPECT_TRUE(fw().Inventory().PlayerItems().empty()); }},
      {"Remove all inventory Items", nullptr, [&] { EXPECT_TRUE(fw().Inventory().PlayerItems().empty()); }},
      {"Debug log", [](Action& a) { static_cast<ActionDebugLog&>(a).message = "the lamp hums"; },
       [&] { EXPECT_TRUE(LogContains("the lamp hums")); }},
      {"ShowHints", nullptr,
       [&] {
         EXPECT_TRUE(LogContains("show hints"));
         EXPECT_TRUE(lamp->GetComponent<Hotspot>()->IsFlashing());
       }},
      {"Change object state",
       [&](Action& a) {
         // The cast is unchecked, so the title of a case must belong to the action type that its
         // setup names.
         auto& change = static_cast<ActionChangeObjectState&>(a);
         change.gameObject = lamp;
         change.Active = false;
       },
       [&] { EXPECT_FALSE(lamp->ActiveSelf()); }},
      {"Change object state", [&](Action& a) { static_cast<ActionChangeObjectState&>(a).Active = true; },
       [&] { EXPECT_FALSE(lamp->ActiveSelf()) << "no object set: nothing happens"; }},
  };
  for (const Case& c : cases) {
    const GameCustomAction* row = FindGameCustomAction(c.title);
    ASSERT_TRUE(row && row->make) << c.title;
    auto action = row->make();
    if (c.setUp) c.setUp(*action);
    EXPECT_TRUE(RunAlone(action)) << c.title;
    // The check follows the run without a frame between them, so shouldSave is read before the
    // detector's next frame can act on it.
    if (c.check) c.check();
  }
}

TEST_F(CustomActionsTest, TheSwitchCheckTakesTheTrueOutcomeOnTheSwitchOnly) {
  for (auto [platform, onSwitch] :
       {std::pair{TargetPlatform::Android, false}, {TargetPlatform::Switch, true}, {TargetPlatform::Desktop, false}}) {
    WorldConfig config = DefaultConfig();
    config.device.platform = platform;
    // The platform is part of the configuration a world is built from, so each platform gets its
    // own world.
    NewWorld(config);
    LoadScene("Room", [](World&) {});
    // The false outcome stops the list; the true one goes on.
    EXPECT_EQ(RunAlone(std::make_shared<ActionCheckSwitchPlatform>()), onSwitch) << TargetPlatformName(platform);
  }
}

TEST_F(CustomActionsTest, AnObjectDestroyedSinceTheListWasMadeIsLeftAlone) {
  LoadScene("Room", [](World& w) { w.CreateObject("Lamp"); });
  // The action is made while the lamp exists, so it holds a target that is gone by the time it
  // runs.
  auto change = std::make_shared<ActionChangeObjectState>(world().Find("Lamp"), false);
  world().Destroy(*world().Find("Lamp"));
  StepFrames(1);
  EXPECT_TRUE(RunAlone(change));
}

}  // namespace
}  // namespace quillow

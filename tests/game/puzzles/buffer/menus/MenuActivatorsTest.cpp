/*
 * Checks two components that act on menus they look up by name: one shows and hides single
 * instruction texts, the other fades a whole menu on and off. Each is tried with its menu present
 * and with the menu created only after the component has started. While a menu or element is
 * missing, the calls must do nothing except log the problem once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/puzzles/buffer/menus/G2InstructionsMenuActivator.h"
#include "game/puzzles/buffer/menus/SignalSyncMenuActivator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {
namespace {

class MenuActivatorsTest : public WorldFixture {
 protected:
  Framework& fw() { return world().Get<Framework>(); }

  // Both texts start hidden, so a text that becomes visible was shown by the component.
  Menu& MakeInstructions() {
    Menu& menu = fw().Menus().CreateMenu("Greenhouse2instructions");
    menu.AddElement("G2instructionsText3Open").isVisible = false;
    menu.AddElement("G2instructionsText4Move").isVisible = false;
    return menu;
  }
  // Does not create the menu. Whether a test calls MakeInstructions() before or after this decides
  // if the menu exists when the component starts.
  G2InstructionsMenuActivator& AddInstructions() {
    G2InstructionsMenuActivator* activator = nullptr;
    LoadScene("Greenhouse2", [&](World& w) {
      activator = &w.CreateObject("Instructions").AddComponent<G2InstructionsMenuActivator>();
    });
    StepFrames(1);
    return *activator;
  }
};

TEST_F(MenuActivatorsTest, InstructionTextsAreShownAndHiddenOneByOne) {
  Menu& menu = MakeInstructions();
  G2InstructionsMenuActivator& activator = AddInstructions();
  MenuElement& open = *menu.GetElementWithName("G2instructionsText3Open");
  MenuElement& move = *menu.GetElementWithName("G2instructionsText4Move");
  struct Step {
    std::function<void()> call;
    bool open, move;
  };
  // The steps build on each other, and each changes one text while the other must keep its state:
  // after DisableOpen the expected pair is false, true.
  for (const Step& step :
       {Step{[&] { activator.EnableOpen(); }, true, false}, Step{[&] { activator.EnableMove(); }, true, true},
        Step{[&] { activator.DisableOpen(); }, false, true}, Step{[&] { activator.DisableMove(); }, false, false}}) {
    step.call();
    EXPECT_EQ(open.isVisible, step.open);
    EXPECT_EQ(move.isVisible, step.move);
  }
}

// The menu did not exist when the component started; the operation finds it by name then.
TEST_F(MenuActivatorsTest, AnInstructionsMenuMadeLaterIsFoundWhenNeeded) {
  G2InstructionsMenuActivator& activator = AddInstructions();
  EXPECT_EQ(activator._G2InstructionsMenu, nullptr);
  activator.EnableOpen();  // still no menu: skipped, logged once
  activator.EnableMove();
  EXPECT_EQ(LogCount("G2InstructionsMenuActivator: no menu \"Greenhouse2instructions\""), 1u);

  Menu& menu = MakeInstructions();
  activator.EnableOpen();
  // The menu found by the call is kept in the field, which was null before.
  EXPECT_EQ(activator._G2InstructionsMenu, &menu);
  EXPECT_TRUE(menu.GetElementWithName("G2instructionsText3Open")->isVisible);
}

TEST_F(MenuActivatorsTest, AMissingInstructionTextIsSkippedAndLoggedOnce) {
  Menu& menu = fw().Menus().CreateMenu("Greenhouse2instructions");
  menu.AddElement("G2instructionsText4Move").isVisible = false;
  G2InstructionsMenuActivator& activator = AddInstructions();
  // Showing and hiding miss the same element, yet only one line may be logged, and the text that
  // does exist must still respond.
  activator.EnableOpen();
  activator.DisableOpen();
  activator.EnableMove();
  EXPECT_TRUE(menu.GetElementWithName("G2instructionsText4Move")->isVisible);
  EXPECT_EQ(LogCount("has no element \"G2instructionsText3Open\""), 1u);
}

TEST_F(MenuActivatorsTest, TheSignalSyncMenuFadesOnAndOffAndIsFoundWhenMadeLater) {
  SignalSyncMenuActivator* activator = nullptr;
  LoadScene("BufferStream", [&](World& w) {
    activator = &w.CreateObject("Signal Sync").AddComponent<SignalSyncMenuActivator>();
    // The name is set while the scene is being built, before the first frame runs.
    activator->MenuName = "SignalSync";
  });
  StepFrames(1);
  activator->EnableMenu();
  EXPECT_EQ(LogCount("SignalSyncMenuActivator: no menu \"SignalSync\""), 1u);

  Menu& menu = fw().Menus().CreateMenu("SignalSync");
  menu.transitionTime = 0.5f;
  // Starts as true, so the check below passes only if the event really arrived and reported a turn
  // that was not instant.
  bool instant = true;
  auto watch = fw().Events().MenuTurnOn.Subscribe([&](Menu&, bool isInstant) { instant = isInstant; });
  activator->EnableMenu();
  EXPECT_TRUE(menu.IsOn());
  EXPECT_TRUE(menu.IsFading());
  EXPECT_FALSE(instant);
  // 0.6 s is just past the 0.5 s transition, so the fade must have ended.
  StepSeconds(0.6);
  EXPECT_FALSE(menu.IsFading());

  activator->DisableMenu();
  EXPECT_TRUE(menu.IsFading());
  StepSeconds(0.6);
  EXPECT_TRUE(menu.IsOff());
  // Still the one line from before the menu existed: the later calls found it.
  EXPECT_EQ(LogCount("SignalSyncMenuActivator: no menu"), 1u);
}

}  // namespace
}  // namespace quillow::testing

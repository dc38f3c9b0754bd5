// The back button over framework menus, and the debugging UI renderer that holds the input off.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/input/DebugUIRender.h"
#include "game/input/GamepadMenuCloser.h"
#include "platform/framework/Framework.h"
#include "platform/render/Camera.h"
#include "tests/game/input/InputTestSupport.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// Notes the name of its list in a shared trail.
class TrailAction : public Action {
 public:
  TrailAction(std::shared_ptr<std::vector<std::string>> trail, std::string tag)
      : trail_(std::move(trail)), tag_(std::move(tag)) {}
  float Run() override {
    trail_->push_back(tag_);
    return 0;
  }

 private:
  // Lists built by one fixture write to the same trail, so it shows the order across lists and not
  // just within one.
  std::shared_ptr<std::vector<std::string>> trail_;
  std::string tag_;
};

// Three listed menus, "Map", "Journal" (no closing list) and "Options"; all start off.
class GamepadMenuCloserTest : public testing::WorldFixture {
 protected:
  void SetUp() override { Build(); }

  void Build() {
    // The trail must exist before the scene loads, because Closing hands the current pointer to
    // its action. A new one per Build also keeps the cases apart.
    trail = std::make_shared<std::vector<std::string>>();
    LoadScene("Room", [this](World& w) {
      Framework& framework = w.Get<Framework>();
      for (const char* title : {"Map", "Journal", "Options"}) framework.Menus().CreateMenu(title);
      moduleRef = &testing::AddInputModule(w);
      GamepadMenuCloser& closer = w.CreateObject("Closer").AddComponent<GamepadMenuCloser>();
      closer.MenuNames = {"Map", "Journal", "Options"};
      // Lists pair with names by index: 0 is Map, 1 is Journal with a null list, 2 is Options.
      closer.MenuCloseActionLists = {Closing("Close Map"), nullptr, Closing("Close Options")};
    });
  }

  std::shared_ptr<ActionListAsset> Closing(const std::string& name) {
    auto list = std::make_shared<ActionListAsset>(name);
    list->actionListType = ActionListType::RunInBackground;
    list->Add<TrailAction>(trail, name);
    return list;
  }

  void TurnOn(std::initializer_list<const char*> titles) {
    // The result of Find is used directly, so pass only titles of menus that Build created.
    for (const char* title : titles) world().Get<Framework>().Menus().Find(title)->TurnOn(false);
  }

  testing::InputDriver input{*this};
  Ref<ControllerInputModule> moduleRef;
  std::shared_ptr<std::vector<std::string>> trail;
};

TEST_F(GamepadMenuCloserTest, EveryOpenListedMenuGetsItsClosingListInListOrder) {
  struct Case {
    const char* label;
    std::vector<const char*> on;
    std::vector<std::string> closed;
  };
  // The first case turns Options on before Map but expects Close Map first, so the order can come
  // only from MenuNames and not from the order of opening.
  const Case cases[] = {
      {"two menus on", {"Options", "Map"}, {"Close Map", "Close Options"}},
      {"one menu on", {"Options"}, {"Close Options"}},
      {"only the menu without a list", {"Journal"}, {}},
      {"nothing on", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewWorld();
    Build();
    input.StepFrames(1);
    for (const char* title : c.on) TurnOn({title});
    input.TapKey("escape");
    EXPECT_EQ(*trail, c.closed);
    EXPECT_EQ(LogCount("ClickedBackButton"), 1u) << "one press, one pass";
    // The closer logs its check for a listed menu whether it is on or off; the isOn line is
    // expected for the open ones, Journal included, although it has no list to run.
    for (const char* name : {"Map", "Journal", "Options"})
      EXPECT_TRUE(LogContains(std::string("CheckMenu: ") + name)) << name;
    for (const char* name : c.on) EXPECT_TRUE(LogContains(std::string("Menu: ") + name + " isOn()")) << name;
  }
}

TEST_F(GamepadMenuCloserTest, ThePadsInspectButtonClosesOnReleaseThroughAnOpenPathOnly) {
  TurnOn({"Map"});
  input.PressButton("PadInspect");
  input.ReleaseButton("PadInspect");
  EXPECT_TRUE(trail->empty()) << "the gamepad path is off";

  // Map is still on after the ignored press, and the closing lists here only note their names, so
  // the same open menu serves for the second try.
  testing::OpenGamepadPath(input, *moduleRef);
  input.PressButton("PadInspect");
  EXPECT_TRUE(trail->empty()) << "not on the press";
  input.ReleaseButton("PadInspect");
  EXPECT_EQ(*trail, std::vector<std::string>{"Close Map"});
}

TEST_F(GamepadMenuCloserTest, UnknownMenuNamesAndMissingListsAreSkipped) {
  GamepadMenuCloser* closer = world().FindObjectOfType<GamepadMenuCloser>();
  closer->MenuNames = {"Nowhere", "Map", "Options"};
  // Three names meet two lists. Nowhere has a list but no menu, and skipping it does not shift the
  // pairing: Map at index 1 still gets Close Map. Options at index 2 is past the end of the lists,
  // so it is logged as on and nothing runs for it.
  closer->MenuCloseActionLists = {Closing("Close Nowhere"), Closing("Close Map")};
  TurnOn({"Map", "Options"});
  input.TapKey("escape");
  EXPECT_EQ(*trail, std::vector<std::string>{"Close Map"});
  EXPECT_TRUE(LogContains("Menu: Options isOn()"));
}

using DebugUIRenderTest = testing::WorldFixture;

TEST_F(DebugUIRenderTest, TakesTheCameraOutOfTheDrawingAndHoldsTheFrameworkInputOff) {
  LoadScene("Debug", [](World& w) {
    Camera& camera = w.CreateObject("UICamera").AddComponent<Camera>();
    w.CreateObject("Debug").AddComponent<DebugUIRender>().UICamera = &camera;
  });
  Framework& framework = world().Get<Framework>();
  EXPECT_TRUE(framework.Input().InputSystemOn());
  StepFrames(1);
  // The camera object stays in the scene; only its Camera component is disabled.
  EXPECT_FALSE(world().Find("UICamera")->GetComponent<Camera>()->Enabled());
  EXPECT_FALSE(framework.Input().InputSystemOn());
  // Turning the input on by hand separates a repeated switch-off from one done just at the start:
  // a single frame is enough to lose it again.
  framework.Input().SetInputSystemOn(true);
  StepFrames(1);
  EXPECT_FALSE(framework.Input().InputSystemOn()) << "switched off again in every GUI pass";

  // This destroys the component alone. A frame passes before the input is turned on again, and it
  // must then survive another frame; nothing here expects it to come back by itself.
  world().Destroy(*world().FindObjectOfType<DebugUIRender>());
  StepFrames(1);
  framework.Input().SetInputSystemOn(true);
  StepFrames(1);
  EXPECT_TRUE(framework.Input().InputSystemOn()) << "gone with the component";
}

}  // namespace
}  // namespace quillow

/*
 * Checks how submits, moves, mouse input and touches find their way to the controls of a canvas.
 * The fixture loads a scene with an OK button, whose listener adds to a click counter, and an
 * image beside it without a button. Some tests send events straight to an object; others set the
 * input state and step a frame, so that the event system has to find the target by raycast. Table
 * tests load the scene again for each row, so one row's changes do not reach the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/input/InputManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UiScene.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

using testing::MakeCanvas;
using testing::MakeEventSystem;
using testing::MakeImage;

// Any component can take a submit, not only the built-in controls.
class SubmitCounter : public Behaviour, public ISubmitHandler {
 public:
  void OnSubmit(BaseEventData&) override { ++submits; }
  int submits = 0;
};

class EventSystemTest : public testing::WorldFixture {
 protected:
  void SetUp() override {
    LoadScene("Ui", [this](World& w) {
      GameObject& canvas = MakeCanvas(w, "Canvas");
      // Covers x 100 to 300 and y 100 to 160. The presses at (150, 130) rely on this.
      GameObject& ok = MakeImage(w, "OK", canvas, {100, 100, 200, 60});
      ok.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
      GameObject& label = w.CreateObject("Label", &ok.GetTransform());
      testing::Place(label, {10, 10, 180, 40});
      label.AddComponent<Text>().SetText("OK");  // lies over the button's image
      MakeImage(w, "Elsewhere", canvas, {600, 100, 100, 100});
      MakeEventSystem(w);
    });
  }

 public:
  // Public because the table of the submit test reaches these through an EventSystemTest
  // reference, which a derived test class may not do with protected members.
  EventSystem& Events() { return *EventSystem::Current(world()); }
  // Has to find the button while it is inactive too, since one submit case switches it off before
  // sending to it.
  GameObject& Ok() { return *world().FindIncludingInactive("Canvas/OK"); }
  Button& OkButton() { return *Ok().GetComponent<Button>(); }

  // Mouse input as the host delivers it, one frame per step.
  void MouseAt(Vector2 p, bool held) {
    auto& input = world().Get<InputManager>();
    input.SetMousePosition(p);
    input.SetMouseButton(0, held);
    // The input is only state until a frame runs. Press and release therefore need a call each;
    // setting both within one frame would lose the press.
    StepFrames(1);
  }
  void Finger(int finger, Vector2 p, TouchPhase phase) {
    // Replaces the whole list, so one finger at a time is down.
    world().Get<InputManager>().SetTouches({Touch{finger, p, {0, 0}, phase}});
    StepFrames(1);
  }

  int clicks = 0;
};

TEST_F(EventSystemTest, SubmitClicksAButtonOnlyWhileItIsUsable) {
  struct Case {
    const char* what;
    std::function<void(EventSystemTest&)> prepare;
    int clicks;
  };
  const std::vector<Case> cases = {
      {"interactable", [](EventSystemTest&) {}, 1},
      {"not interactable", [](EventSystemTest& t) { t.OkButton().SetInteractable(false); }, 0},
      {"button disabled", [](EventSystemTest& t) { t.OkButton().SetEnabled(false); }, 0},
      {"object inactive", [](EventSystemTest& t) { t.Ok().SetActive(false); }, 0},
  };
  for (const auto& c : cases) {
    // Builds a new scene, as the previous row may have left its button disabled or inactive. The
    // counter belongs to the fixture and is reset separately.
    SetUp();
    clicks = 0;
    c.prepare(*this);
    Events().SendSubmit(Ok());
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

TEST_F(EventSystemTest, SubmitReachesAnyHandlerOnTheObjectAndNothingElse) {
  auto& counter = Ok().AddComponent<SubmitCounter>();
  EXPECT_TRUE(Events().SendSubmit(Ok()));
  EXPECT_EQ(counter.submits, 1);
  // The button on the same object hears the submit as well; the first handler does not use it up.
  EXPECT_EQ(clicks, 1);
  // A submit goes to the object itself, not up to its parent's button.
  EXPECT_FALSE(Events().SendSubmit(*world().Find("Canvas/OK/Label")));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, MouseClickPressesTheButtonUnderTheLabel) {
  MouseAt({150, 130}, false);
  MouseAt({150, 130}, true);
  EXPECT_EQ(clicks, 0) << "a click needs the release";
  // A few units away from the press but still on the button, which is enough for a click.
  MouseAt({155, 131}, false);
  EXPECT_EQ(clicks, 1);
  // The label lies on top and is what the pointer meets first, yet the selection goes to the
  // button that owns it.
  EXPECT_EQ(Events().CurrentSelectedGameObject(), &Ok());
  MouseAt({155, 131}, false);
  EXPECT_EQ(clicks, 1) << "one press, one click";
}

// An immediate-mode window over the left half of the screen, in a style of its own or none.
class WindowOverTheLeft : public Behaviour {
 public:
  std::string style = "box";
  void OnGUI() override {
    Gui& gui = GetWorld().Get<Gui>();
    // 400 wide covers the OK button, which ends at x = 300, and leaves the image at 600 free. The
    // full height makes the vertical direction irrelevant.
    gui.BeginArea({0, 0, 400, static_cast<float>(GetWorld().Screen().Height())}, style);
    gui.EndArea();
  }
};

TEST_F(EventSystemTest, AnImmediateModeWindowTakesTheClicksOnItFromTheCanvasUnderIt) {
  // style, clicks that reach the OK button under it
  for (const auto& [style, reached] : {std::pair{"box", 0}, std::pair{"none", 1}}) {
    SCOPED_TRACE(style);
    clicks = 0;
    GameObject& window = world().CreateObject("Window");
    window.AddComponent<WindowOverTheLeft>().style = style;
    // Lets the window draw once before the press, so that its area is known by then.
    StepFrames(1);
    MouseAt({150, 130}, true);
    MouseAt({150, 130}, false);
    EXPECT_EQ(clicks, reached);
    // The window's effect shows in the raycast itself: with the box style it finds nothing here,
    // not even the canvas.
    EXPECT_EQ(Events().RaycastAll({150, 130}).empty(), reached == 0);
    // Beside the window the canvas answers as before.
    EXPECT_FALSE(Events().RaycastAll({650, 150}).empty());
    world().Destroy(window);
    // The window must be gone before the next style is tried, or the box would still take the
    // clicks.
    StepFrames(2);
  }
}

TEST_F(EventSystemTest, PointerClicksNeedPressAndReleaseOnTheSameButton) {
  struct Case {
    const char* what;
    Vector2 press, release;
    int clicks;
  };
  const std::vector<Case> cases = {
      {"released elsewhere", {150, 130}, {650, 150}, 0},
      {"pressed elsewhere", {650, 150}, {150, 130}, 0},
      {"pressed on nothing", {1500, 900}, {150, 130}, 0},
      {"moved within the button", {110, 110}, {290, 150}, 1},
  };
  for (const auto& c : cases) {
    SetUp();
    clicks = 0;
    MouseAt(c.press, true);
    MouseAt(c.release, false);
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

TEST_F(EventSystemTest, TouchesClickAndTheMouseIsIgnoredMeanwhile) {
  // The touch also drives the mouse, yet the tap clicks once.
  Finger(3, {150, 130}, TouchPhase::Began);
  Finger(3, {150, 130}, TouchPhase::Ended);
  // Extra frames, in which a second click from the simulated mouse would still be counted.
  StepFrames(2);
  EXPECT_EQ(clicks, 1);

  // A cancelled touch never clicks.
  Finger(4, {150, 130}, TouchPhase::Began);
  Finger(4, {150, 130}, TouchPhase::Canceled);
  EXPECT_EQ(clicks, 1);

  // While a finger is down elsewhere a real mouse does not count.
  auto& input = world().Get<InputManager>();
  // Otherwise the finger would move the mouse itself, and the test could not tell a real mouse
  // from a simulated one.
  input.SetSimulateMouseWithTouches(false);
  Finger(5, {900, 900}, TouchPhase::Began);
  MouseAt({150, 130}, true);
  MouseAt({150, 130}, false);
  EXPECT_EQ(clicks, 1);
  // Lifts finger 5, which was held through the mouse click above because MouseAt leaves the
  // touches alone.
  input.SetTouches({});
  MouseAt({150, 130}, true);
  MouseAt({150, 130}, false);
  EXPECT_EQ(clicks, 2) << "with the finger lifted the mouse clicks again";
}

TEST_F(EventSystemTest, PressingElsewhereTakesTheSelectionAway) {
  OkButton().Select();
  ASSERT_EQ(Events().CurrentSelectedGameObject(), &Ok());
  // The press alone takes the selection away, before the release. The image here has nothing that
  // could be selected.
  MouseAt({650, 150}, true);
  EXPECT_EQ(Events().CurrentSelectedGameObject(), nullptr);
  MouseAt({650, 150}, false);
  OkButton().Select();
  OkButton().SetInteractable(false);
  EXPECT_EQ(Events().CurrentSelectedGameObject(), nullptr) << "a control that cannot be used gives up the selection";
}

TEST_F(EventSystemTest, MovesNavigateToTheNeighbourInThatDirection) {
  // A row of three and one below the middle.
  GameObject& canvas = *world().Find("Canvas");
  auto button = [&](const char* name, Rect r) -> GameObject& {
    GameObject& o = MakeImage(world(), name, canvas, r);
    o.AddComponent<Button>();
    return o;
  };
  GameObject& left = button("Left", {1000, 500, 100, 50});
  GameObject& middle = button("Middle", {1200, 500, 100, 50});
  GameObject& right = button("Right", {1400, 520, 100, 50});
  GameObject& below = button("Below", {1210, 300, 100, 50});
  // The OK button lies to the left of the row and below it. Left active, it would be a neighbour
  // for the step that expects to find nothing.
  Ok().SetActive(false);

  struct Step {
    GameObject* from;
    MoveDirection direction;
    GameObject* to;
  };
  const std::vector<Step> steps = {
      {&left, MoveDirection::Right, &middle}, {&middle, MoveDirection::Right, &right},
      {&right, MoveDirection::Left, &middle}, {&middle, MoveDirection::Down, &below},
      {&below, MoveDirection::Up, &middle},   {&left, MoveDirection::Left, &left},  // nothing there: stays
      {&right, MoveDirection::None, &right},
  };
  for (const auto& s : steps) {
    // Set afresh for each step, so a wrong move does not carry over into the steps after it.
    Events().SetSelectedGameObject(s.from);
    Events().SendMove(*s.from, s.direction);
    EXPECT_EQ(Events().CurrentSelectedGameObject(), s.to)
        << s.from->Name() << " moving " << static_cast<int>(s.direction);
  }

  // Explicit neighbours win over the automatic search.
  Selectable::Navigation nav;
  nav.mode = NavigationMode::Explicit;
  // The automatic search would go from left to middle here, as the first step showed, so reaching
  // below proves that the explicit link was used.
  nav.selectOnRight = below.GetComponent<Button>();
  left.GetComponent<Button>()->SetNavigation(nav);
  Events().SetSelectedGameObject(&left);
  Events().SendMove(left, MoveDirection::Right);
  EXPECT_EQ(Events().CurrentSelectedGameObject(), &below);
}

TEST_F(EventSystemTest, CurrentIsTheFirstEnabledEventSystem) {
  EventSystem& first = Events();
  EventSystem& second = world().CreateObject("Second").AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::Current(world()), &first);
  // The two ways of dropping out are tried in turn: a disabled component here, an inactive object
  // next.
  first.SetEnabled(false);
  EXPECT_EQ(EventSystem::Current(world()), &second);
  second.GetGameObject().SetActive(false);
  EXPECT_EQ(EventSystem::Current(world()), nullptr);
}

TEST_F(EventSystemTest, ToggleFlipsOnClickAndSubmitAndTellsListeners) {
  GameObject& object = MakeImage(world(), "ShowReportBugUIToggle", *world().Find("Canvas"), {800, 800, 40, 40});
  auto& toggle = object.AddComponent<Toggle>();
  std::vector<bool> heard;
  toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  Events().SendSubmit(object);
  MouseAt({810, 810}, true);
  MouseAt({810, 810}, false);
  toggle.SetInteractable(false);
  Events().SendSubmit(object);
  EXPECT_TRUE(toggle.IsOn());
  toggle.SetIsOn(false);
  toggle.SetIsOn(false);  // no change, nothing told
  // The toggle starts on. The submit turns it off and the click on again, the submit while not
  // interactable does nothing, and the first SetIsOn(false) turns it off by code, which listeners
  // hear too.
  EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
}

TEST_F(EventSystemTest, AThrowingListenerIsLoggedAndTheFrameGoesOn) {
  OkButton().onClick.AddListener([] { throw std::runtime_error("broken listener"); });
  // Stands behind the throwing listener and is not reached; the single click counted below comes
  // from the listener added in SetUp.
  OkButton().onClick.AddListener([this] { ++clicks; });
  Events().SendSubmit(Ok());
  EXPECT_TRUE(LogContains("broken listener"));
  EXPECT_EQ(clicks, 1) << "the listener before the broken one ran";
}

// The raycasters are kept in a list between presses; it must follow raycasters that come, go,
// wake and sleep, and keep the scene's order, which decides between equal hits on two canvases.
TEST_F(EventSystemTest, RaycastersComingAndGoingBetweenPressesAreAskedInSceneOrder) {
  int early = 0, late = 0;
  GameObject* earlyCanvas = nullptr;
  LoadScene("Two canvases", [&](World& w) {
    // Made first, so it comes first in the scene, but clickable only once it has a raycaster.
    earlyCanvas = &w.CreateObject("Early");
    earlyCanvas->AddComponent<Canvas>();
    MakeImage(w, "Early Button", *earlyCanvas, {100, 100, 200, 60}).AddComponent<Button>().onClick.AddListener([&] {
      ++early;
    });
    GameObject& canvas = MakeCanvas(w, "Late");
    MakeImage(w, "Late Button", canvas, {100, 100, 200, 60}).AddComponent<Button>().onClick.AddListener([&] {
      ++late;
    });
    MakeEventSystem(w);
  });
  auto click = [&] {
    MouseAt({150, 130}, true);
    MouseAt({150, 130}, false);
  };
  click();
  EXPECT_EQ(late, 1);
  // The click before this was answered with one raycaster in the scene. This one is added later
  // but belongs first, so a list that simply appended it would let the late button win.
  auto& raycaster = earlyCanvas->AddComponent<GraphicRaycaster>();
  click();
  EXPECT_EQ(early, 1) << "equal hits: the canvas earlier in the scene is over";
  // An inactive canvas must drop out of the list and come back in its old place: the next click
  // goes to late, the one after it to early.
  earlyCanvas->SetActive(false);
  click();
  earlyCanvas->SetActive(true);
  click();
  EXPECT_EQ(late, 2);
  EXPECT_EQ(early, 2);
  // Removes just the raycaster. The early canvas and its button stay, but clicks pass through to
  // the late one.
  world().Destroy(raycaster);
  StepFrames(1);
  click();
  EXPECT_EQ(late, 3);
  EXPECT_EQ(early, 2);
  world().Destroy(*world().Find("Late"));
  StepFrames(1);
  click();
  // With the late canvas gone and the early one without a raycaster, nobody answers and both
  // counts stand still.
  EXPECT_EQ(late, 3);
  EXPECT_EQ(early, 2);
}

}  // namespace
}  // namespace quillow

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/input/InputManager.h"
#include "platform/render/Texture.h"
#include "platform/ui/Gui.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// Styles with fixed sizes, so that every position below follows from the layout rules alone.
std::shared_ptr<GuiSkin> TestSkin() {
  auto skin = std::make_shared<GuiSkin>("TestSkin");
  GuiStyle window("Window");
  window.padding = {10, 10, 10, 10};
  skin->AddStyle(window);
  GuiStyle fixed("Fixed");
  fixed.margin = {5, 5, 5, 5};
  fixed.fixedHeight = 30;
  fixed.stretchWidth = true;
  skin->AddStyle(fixed);
  GuiStyle slider("Slider");
  slider.margin = {4, 4, 4, 4};
  slider.fixedHeight = 12;
  slider.stretchWidth = true;
  skin->AddStyle(slider);
  GuiStyle thumb("Thumb");
  thumb.fixedWidth = 10;
  thumb.fixedHeight = 12;
  skin->AddStyle(thumb);
  return skin;
}

// A small window: a gap, a label, a slider and a row of two buttons.
class SmallWindow : public Behaviour {
 public:
  void OnGUI() override {
    auto& gui = GetWorld().Get<Gui>();
    passes.push_back(gui.CurrentEventType());
    gui.SetSkin(skin);
    gui.BeginArea({100, 50, 400, 300}, "Window");
    gui.Space(20);
    gui.Label("Drawing Options", "Fixed");
    width = gui.HorizontalSlider(width, 0, 40, "Slider", "Thumb");
    gui.BeginHorizontal();
    if (gui.Button("Send", "Fixed", {Gui::Width(100)})) ++sends;
    if (gui.Button("Cancel", "Fixed", {Gui::Width(100)})) ++cancels;
    gui.EndHorizontal();
    tool = gui.Toolbar(tool, {"Brush", "Eraser", "None"}, "Fixed");
    gui.EndArea();
  }
  std::shared_ptr<GuiSkin> skin = TestSkin();
  std::vector<GuiEventType> passes;
  float width = 1;
  int sends = 0;
  int cancels = 0;
  int tool = 0;
};

class GuiTest : public testing::WorldFixture {
 protected:
  void SetUp() override {
    LoadScene("Painter", [](World& w) { w.CreateObject("Window").AddComponent<SmallWindow>(); });
    StepFrames(1);
  }
  SmallWindow& Window() { return *world().FindIncludingInactive("Window")->GetComponent<SmallWindow>(); }
  Gui& gui() { return world().Get<Gui>(); }
  Rect RectOf(const std::string& label) {
    auto control = gui().FindControl(label);
    EXPECT_TRUE(control.has_value()) << label;
    return control ? control->rect : Rect{};
  }
  // One frame of mouse input at a GUI point.
  void Mouse(Vector2 guiPoint, bool held) {
    auto& input = world().Get<InputManager>();
    input.SetMousePosition(gui().GuiToScreenPoint(guiPoint));
    input.SetMouseButton(0, held);
    StepFrames(1);
  }
  void Click(Vector2 guiPoint) {
    Mouse(guiPoint, false);
    Mouse(guiPoint, true);
    Mouse(guiPoint, false);
  }
};

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
  EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
  EXPECT_FLOAT_EQ(actual.width, expected.width) << what;
  EXPECT_FLOAT_EQ(actual.height, expected.height) << what;
}

TEST_F(GuiTest, OnGuiRunsALayoutPassThenARepaintPassEveryFrame) {
  Window().passes.clear();
  StepFrames(2);
  EXPECT_EQ(Window().passes, (std::vector<GuiEventType>{GuiEventType::Layout, GuiEventType::Repaint,
                                                        GuiEventType::Layout, GuiEventType::Repaint}));
  Window().SetEnabled(false);
  StepFrames(1);
  EXPECT_EQ(Window().passes.size(), 4u);
  EXPECT_FALSE(gui().FindControl("Send").has_value()) << "the last frame drew nothing";
}

TEST_F(GuiTest, WindowControlsArePlacedFromTheTopLeft) {
  // Content starts inside the padding at (110, 60) and is 380 wide.
  struct Case {
    const char* label;
    Rect rect;
  };
  const std::vector<Case> cases = {
      {"Window", {100, 50, 400, 300}},
      {"Drawing Options", {115, 85, 370, 30}},  // after the 20-pixel gap and its 5-pixel margin
      {"Slider", {114, 120, 372, 12}},          // 5 below: the larger of the two touching margins
      {"Send", {115, 141, 100, 30}},            // the row starts 4 below, its buttons keep 5 inside it
      {"Cancel", {220, 141, 100, 30}},
      {"Brush", {115, 181, 370.0f / 3, 30}},  // the toolbar fills its row, buttons share it
      {"None", {115 + 2 * 370.0f / 3, 181, 370.0f / 3, 30}},
  };
  for (const auto& c : cases) ExpectRect(RectOf(c.label), c.rect, c.label);
}

TEST_F(GuiTest, AButtonFoundByItsLabelAnswersTrueOnceForAClick) {
  const Vector2 send = RectOf("Send").Center();
  Mouse(send, false);
  Mouse(send, true);
  EXPECT_EQ(Window().sends, 0) << "pressed, not yet released";
  EXPECT_TRUE(gui().FindControl("Send")->pressed);
  Mouse(send + Vector2{20, 5}, true);
  Mouse(send + Vector2{20, 5}, false);
  EXPECT_EQ(Window().sends, 1);
  for (int i = 0; i < 3; ++i) Mouse(send, false);
  EXPECT_EQ(Window().sends, 1);
  EXPECT_EQ(Window().cancels, 0);
}

TEST_F(GuiTest, AClickNeedsPressAndReleaseOnTheSameButton) {
  struct Case {
    const char* what;
    const char* pressOn;
    const char* releaseOn;
  };
  const std::vector<Case> cases = {
      {"released on another button", "Send", "Cancel"},
      {"pressed on another button", "Cancel", "Send"},
      {"pressed on a label", "Drawing Options", "Send"},
  };
  for (const auto& c : cases) {
    SetUp();
    const Vector2 from = RectOf(c.pressOn).Center();
    const Vector2 to = RectOf(c.releaseOn).Center();
    Mouse(from, false);
    Mouse(from, true);
    Mouse(to, true);
    Mouse(to, false);
    EXPECT_EQ(Window().sends, 0) << c.what;
    EXPECT_EQ(Window().cancels, 0) << c.what;
  }
}

TEST_F(GuiTest, DraggingTheSliderMovesItsValue) {
  const Rect track = RectOf("Slider");
  const float travel = track.width - 10;  // the thumb's centre moves between its half-widths
  auto at = [&](float fraction) { return Vector2{track.x + 5 + travel * fraction, track.Center().y}; };
  Mouse(at(0.5f), false);
  Mouse(at(0.5f), true);
  EXPECT_NEAR(Window().width, 20, 1e-3f) << "a press on the track jumps there";
  Mouse(at(0.75f), true);
  EXPECT_NEAR(Window().width, 30, 1e-3f);
  Mouse({track.XMax() + 200, track.y + 300}, true);  // dragged past the end, off the track
  EXPECT_NEAR(Window().width, 40, 1e-3f);
  Mouse(at(0.1f), true);
  Mouse(at(0.1f), false);
  EXPECT_NEAR(Window().width, 4, 1e-3f);
  Mouse(at(0.9f), false);  // moving without the button changes nothing
  EXPECT_NEAR(Window().width, 4, 1e-3f);

  // A drag that began off the slider never moves it.
  const Vector2 label = RectOf("Drawing Options").Center();
  Mouse(label, true);
  Mouse(at(0.6f), true);
  Mouse(at(0.6f), false);
  EXPECT_NEAR(Window().width, 4, 1e-3f);
}

TEST_F(GuiTest, ToolbarSelectsTheClickedTool) {
  Click(RectOf("Eraser").Center());
  EXPECT_EQ(Window().tool, 1);
  Click(RectOf("None").Center());
  EXPECT_EQ(Window().tool, 2);
  EXPECT_FALSE(gui().FindControl("Size").has_value());
}

// Fixed rectangles inside an area are relative to it; areas nest.
class FixedControls : public Behaviour {
 public:
  void OnGUI() override {
    auto& gui = GetWorld().Get<Gui>();
    gui.BeginArea({50, 40, 500, 500});
    gui.BeginArea({10, 20, 100, 100});
    gui.Label("Inner", "Missing");  // an unknown style is reported once and drawn plainly
    gui.EndArea();
    gui.DrawTexture({30, 30, 200, 100}, picture);
    if (gui.Button(Rect{300, 300, 80, 20}, picture)) ++clicks;
    gui.EndArea();
  }
  std::shared_ptr<Texture> picture = [] {
    auto t = std::make_shared<Texture>(64, 32);
    t->SetName("clearDrawingIcon");
    return t;
  }();
  int clicks = 0;
};

TEST_F(GuiTest, FixedRectanglesAreRelativeToTheirArea) {
  LoadScene("Fixed", [](World& w) { w.CreateObject("Panel").AddComponent<FixedControls>(); });
  StepFrames(2);
  const auto inner = gui().FindControl("Inner");
  ASSERT_TRUE(inner.has_value());
  EXPECT_FLOAT_EQ(inner->rect.x, 60);  // 50 + 10 + no margin
  EXPECT_FLOAT_EQ(inner->rect.y, 60);
  EXPECT_EQ(LogCount("Unable to find style 'Missing' in skin 'GameSkin'"), 1u);

  const auto drawn = gui().FindControl("clearDrawingIcon");
  ASSERT_TRUE(drawn.has_value());
  ExpectRect(drawn->rect, {80, 70, 200, 100}, "texture");
  const auto button = gui().FindControl("clearDrawingIcon", 1);  // a picture button goes by the picture's name
  ASSERT_TRUE(button.has_value());
  ExpectRect(button->rect, {350, 340, 80, 20}, "picture button");
  Click(button->rect.Center());
  EXPECT_EQ(world().Find("Panel")->GetComponent<FixedControls>()->clicks, 1);
}

// Draws a busy screen or a single short label, as told.
class ChangingScreen : public Behaviour {
 public:
  void OnGUI() override {
    auto& gui = GetWorld().Get<Gui>();
    if (!busy) {
      gui.Label(Rect{10, 10, 50, 20}, "Hi");
      return;
    }
    gui.DrawTexture({0, 0, 300, 100}, picture, GuiScaleMode::ScaleAndCrop);
    gui.Button(Rect{0, 200, 100, 40}, picture);
    gui.Box(Rect{0, 300, 400, 40}, "A box with a text long enough to live outside the string itself");
  }
  bool busy = true;
  std::shared_ptr<Texture> picture = [] {
    auto t = std::make_shared<Texture>(64, 32);
    t->SetName("a picture with a long enough name");
    return t;
  }();
};

// The controls and drawing commands of a frame are that frame's alone, whatever was drawn in the
// frames before (the lists are reused from frame to frame).
TEST_F(GuiTest, AFrameReportsOnlyWhatItDrewAfterBusierFrames) {
  LoadScene("Changing", [](World& w) { w.CreateObject("Screen").AddComponent<ChangingScreen>(); });
  auto& screen = *world().Find("Screen")->GetComponent<ChangingScreen>();
  for (int round = 0; round < 3; ++round) {
    screen.busy = true;
    Mouse({50, 220}, true);  // held on the picture button: drawn pressed
    Mouse({50, 220}, true);
    ASSERT_EQ(gui().Controls().size(), 3u);
    EXPECT_TRUE(gui().Controls()[1].pressed);
    EXPECT_EQ(gui().DrawCommands().size(), 5u);  // picture; button: background, picture; box: background, text
    screen.busy = false;
    for (int frame = 0; frame < 2; ++frame) {
      Mouse({50, 220}, frame == 0);
      ASSERT_EQ(gui().Controls().size(), 1u) << "round " << round << ", frame " << frame;
      const GuiControl& label = gui().Controls()[0];
      EXPECT_EQ(label.kind, GuiControlKind::Label);
      EXPECT_EQ(label.label, "Hi");
      EXPECT_EQ(label.index, -1);
      EXPECT_FALSE(label.pressed);
      ASSERT_EQ(gui().DrawCommands().size(), 1u);
      const GuiDrawCommand& text = gui().DrawCommands()[0];
      EXPECT_EQ(text.kind, GuiDrawCommand::Kind::Text);
      EXPECT_EQ(text.text, "Hi");
      EXPECT_EQ(text.styleName, "label");
      EXPECT_EQ(text.texture, nullptr);
      ExpectRect(text.uv, {0, 0, 1, 1}, "a text command's picture area");
    }
  }
}

TEST_F(GuiTest, ControlsOutsideOnGuiDoNothing) {
  EXPECT_FALSE(gui().Button(Rect{0, 0, 1920, 1080}, "Anywhere"));
  EXPECT_FLOAT_EQ(gui().HorizontalSlider(Rect{0, 0, 100, 10}, 3, 0, 10), 3);
  EXPECT_FALSE(gui().InPass());
}

}  // namespace
}  // namespace quillow

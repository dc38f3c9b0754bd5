// The bug report form and its painter on the screens the game ships on: on a 16 : 9 window the
// form keeps its design to the anchor; on phones and tablets every control is a finger's width,
// inside the safe area and clear of the others; a turned screen is laid out again at once; the
// painter's window lies in the safe area, its buttons a finger wide, and a stroke lands under the
// finger that drew it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/bugreport/BugReportFormLayout.h"
#include "game/bugreport/Painter.h"
#include "platform/device/ScreenShapeDefaults.h"
#include "platform/render/Texture.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Text.h"
#include "tests/game/bugreport/ReporterFixture.h"

namespace quillow {
namespace {

// Builds a world of a given screen size, opens the form by its toggle and measures what stands on
// the screen. Open prepares the world and keeps its layout component; Controls takes the
// rectangles as they are at that moment; Faults judges them and returns text, so one run can list
// several faults of a shape. The painter tests go on from there: they put a picture in slot 0,
// open the painter and step a frame before reading its controls. Screen rectangles count y from
// the bottom, the painter's canvas counts it from the top, so canvas heights are flipped before
// comparing.
struct Shape {
  const char* name;
  int width, height;
  int columns;  // 0: the design
};

// The last number is what Columns() must return. It does not follow from the orientation alone:
// the lying tablet gets one column and the upright one keeps the design, while 1280 x 800 gets two
// columns though 1280 x 720 keeps the design.
const Shape SHAPES[] = {{"tv720", 1280, 720, 0},
                        {"tv1080", 1920, 1080, 0},
                        {"tv4k", 3840, 2160, 0},
                        {"phone_landscape", 2340, 1080, 2},
                        {"phone_portrait", 1080, 2340, 1},
                        {"tablet_landscape", 2048, 1536, 1},
                        {"tablet_portrait", 1536, 2048, 0},
                        {"tablet8", 1280, 800, 2}};

// Rounds to whole pixels for the messages, so a width of 47.6 prints as 48 and a printed pair may
// look equal though the check failed. It shares its name with the label class, which is why that
// class is written quillow::Text below.
std::string Text(const Rect& r) { return fmt::format("({:.0f}, {:.0f}) {:.0f} x {:.0f}", r.x, r.y, r.width, r.height); }

class ReportFormLayoutTest : public testing::ReporterFixture {
 protected:
  // The world gets its size before the reporter starts, so the form is first laid out for this
  // screen. The ASSERTs return from the function they stand in, which has to return void for them.
  void Open(int width, int height) {
    NewWorld(ScreenConfig(width, height));
    StartReporter(Settings(), false);
    ClickOn(*parts.toggle.Get());
    ASSERT_TRUE(parts.formPanel->ActiveSelf());
    layout = world().FindObjectOfType<BugReportFormLayout>();
    ASSERT_NE(layout, nullptr);
  }

  // A copy of the rectangle in screen pixels: after the screen turns, Controls has to be called
  // again.
  struct Control {
    std::string name;
    Rect rect;
  };
  // The toggle has to stay first: Faults exempts index 0 from lying in the form, because the
  // toggle stands beside it. The paint and remove buttons are taken whether or not their slots
  // hold a picture.
  std::vector<Control> Controls() {
    std::vector<Control> out;
    // A part that is null is left out instead of measured, which moves the later ones up by one
    // index.
    const auto add = [&](const Component* c) {
      if (c) out.push_back({c->GetGameObject().Name(), RectTransform::Ensure(c->GetGameObject()).ScreenRect()});
    };
    add(parts.toggle.Get());
    add(parts.playerName.Get());
    add(parts.title.Get());
    add(parts.description.Get());
    add(parts.reportType.Get());
    add(parts.screenshotButton.Get());
    add(parts.sendButton.Get());
    for (const auto& b : parts.paintButtons) add(b.Get());
    for (const auto& b : parts.removeButtons) add(b.Get());
    return out;
  }

  // What is wrong with the open form: one line each.
  std::vector<std::string> Faults() {
    // Gathers texts instead of asserting, so that the caller can add its own words, such as which
    // way the phone was turned, and a first fault does not hide the next.
    std::vector<std::string> faults;
    const Rect safe = world().Screen().SafeArea();
    const float touch = world().Screen().TouchTargetPixels();
    const auto controls = Controls();
    const Rect form = RectTransform::Ensure(*parts.formPanel.Get()).ScreenRect();
    // One pixel of slack on each side for rounding: an edge 0.6 px outside passes, one 1.5 px
    // outside is reported.
    const auto inside = [](const Rect& a, const Rect& b) {
      return a.x >= b.x - 1 && a.y >= b.y - 1 && a.XMax() <= b.XMax() + 1 && a.YMax() <= b.YMax() + 1;
    };
    // Two rectangles overlap when they share more than one pixel both across and up. If a ends at
    // x = 100, a neighbour starting at 99 still counts as clear of it, one starting at 98 does
    // not.
    const auto overlap = [](const Rect& a, const Rect& b) {
      return a.x < b.XMax() - 1 && b.x < a.XMax() - 1 && a.y < b.YMax() - 1 && b.y < a.YMax() - 1;
    };
    if (!inside(form, safe)) faults.push_back("the form " + Text(form) + " leaves the safe area " + Text(safe));
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const Control& c = controls[i];
      if (!inside(c.rect, safe)) faults.push_back(c.name + " " + Text(c.rect) + " leaves the safe area");
      // The shorter side decides, since a long but flat control is as hard to hit. With a touch
      // target of 100 px, 300 x 99 passes and 300 x 98 is reported.
      if (std::min(c.rect.width, c.rect.height) < touch - 1)
        faults.push_back(
            fmt::format("{} is {:.0f} px, under {:.0f}", c.name, std::min(c.rect.width, c.rect.height), touch));
      // Index 0 is the toggle, which lies outside the form by design.
      if (i > 0 && !inside(c.rect, form)) faults.push_back(c.name + " " + Text(c.rect) + " leaves the form");
      // Comparing with the earlier controls alone names each pair once and keeps a control from
      // being compared with itself.
      for (std::size_t j = 0; j < i; ++j)
        if (overlap(controls[j].rect, c.rect)) faults.push_back(controls[j].name + " and " + c.name + " overlap");
    }
    // The slots are not among the controls, so no finger's width is asked of them; what matters
    // here is that no control covers a picture.
    for (const auto& slot : parts.slots) {
      const Rect r = RectTransform::Ensure(slot->GetGameObject()).ScreenRect();
      for (const Control& c : controls)
        if (overlap(r, c.rect)) faults.push_back("a screenshot slot and " + c.name + " overlap");
    }
    return faults;
  }

  // Belongs to the world of the last Open and is looked up again by each one; do not use it after
  // EndWorld.
  BugReportFormLayout* layout = nullptr;
};

// Each shape gets a world of its own. The faults are added without stopping, so the remaining
// shapes are still tried; a failed ASSERT in the loop body ends the whole test.
TEST_F(ReportFormLayoutTest, EveryShapeGivesAFingerSizedFormInsideTheSafeArea) {
  for (const Shape& shape : SHAPES) {
    SCOPED_TRACE(shape.name);
    Open(shape.width, shape.height);
    EXPECT_EQ(layout->Columns(), shape.columns);
    for (const std::string& fault : Faults()) ADD_FAILURE() << fault;
    // The report types' list opens below the type: each a finger's height, inside the safe area.
    ClickOn(*parts.reportType.Get());
    ASSERT_TRUE(parts.reportType->IsExpanded());
    const Rect safe = world().Screen().SafeArea();
    const auto items = parts.reportType->ListObject()->GetComponentsInChildren<Button>();
    EXPECT_EQ(items.size(), 3u) << "Bug, Idea, Crash";
    for (Button* item : items) {
      const Rect r = RectTransform::Ensure(item->GetGameObject()).ScreenRect();
      EXPECT_GE(std::min(r.width, r.height), world().Screen().TouchTargetPixels() - 1) << item->GetGameObject().Name();
      // Checks the height alone, as the list grows downwards from the type; the test of the turned
      // screen compares the rows' sides with the type's.
      EXPECT_TRUE(r.y >= safe.y - 1 && r.YMax() <= safe.YMax() + 1) << item->GetGameObject().Name() << " " << Text(r);
    }
    parts.reportType->Hide();
    // The words grow with the finger and with a 4K screen's lines; a 16 : 9 window keeps them.
    const int heading = parts.formPanel->GetComponentInChildren<quillow::Text>()->FontSize();
    // The column count does not settle the size of the words: tv4k and tablet_portrait expect 0
    // columns like these two, yet their heading must be larger than 24. The name is made a string
    // because comparing two char pointers would compare addresses.
    if (std::string(shape.name) == "tv720" || std::string(shape.name) == "tv1080") EXPECT_EQ(heading, 24);
    else EXPECT_GT(heading, 24);
    EndWorld();
  }
}

// Compares anchors, which are fractions of the parent, so the test holds the design itself and not
// its pixels on one screen. The four numbers are left, bottom, right and top.
TEST_F(ReportFormLayoutTest, OnA16To9WindowTheFormKeepsItsDesignAnchors) {
  Open(1920, 1080);
  const auto anchors = [](const Component& c) {
    const RectTransform& rt = RectTransform::Ensure(c.GetGameObject());
    return std::vector<float>{rt.AnchorMin().x, rt.AnchorMin().y, rt.AnchorMax().x, rt.AnchorMax().y};
  };
  EXPECT_EQ(anchors(*parts.formPanel->GetComponent<RectTransform>()), (std::vector<float>{0.03f, 0.06f, 0.62f, 0.9f}));
  EXPECT_EQ(anchors(*parts.toggle.Get()), (std::vector<float>{0.84f, 0.92f, 0.99f, 0.985f}));
  EXPECT_EQ(anchors(*parts.sendButton.Get()), (std::vector<float>{0.3f, 0.025f, 0.7f, 0.1f}));
  // The vectors are compared exactly. The edges, about 0.35 and 0.48, are therefore written as
  // float sums, since a rounded literal could differ from them in the last bit.
  EXPECT_EQ(anchors(*parts.paintButtons[1].Get()),
            (std::vector<float>{0.05f + 0.3f, 0.13f, 0.05f + 0.3f + 0.13f, 0.185f}));
}

// No frame is stepped between SetSize and the checks, so the layout has to answer within the call.
// Turning back shows that nothing of the upright layout is left over.
TEST_F(ReportFormLayoutTest, ATurnedPhoneLaysTheOpenFormOutAgainAtOnce) {
  Open(2340, 1080);
  ASSERT_EQ(layout->Columns(), 2);
  const float dpi = world().Screen().Dpi();
  // The safe area is worked out for the new size and passed along with it; Faults reads it back
  // from the screen as the bounds for the form and its controls.
  world().Screen().SetSize(1080, 2340, ScreenShapeDefaults::SafeArea(1080, 2340, dpi));
  EXPECT_EQ(layout->Columns(), 1);
  for (const std::string& fault : Faults()) ADD_FAILURE() << "upright: " << fault;
  world().Screen().SetSize(2340, 1080, ScreenShapeDefaults::SafeArea(2340, 1080, dpi));
  EXPECT_EQ(layout->Columns(), 2);
  for (const std::string& fault : Faults()) ADD_FAILURE() << "lying again: " << fault;
  // A click on the grown Send with empty fields asks for them: the controls answer where drawn.
  ClickOn(*parts.sendButton.Get());
  // Nothing was typed since Open, so the message proves that the click reached Send at its new
  // place.
  EXPECT_TRUE(parts.fillInForm->ActiveSelf());
}

// The open list has to move with its type and stay open, both on the turn upright and on the turn
// back.
TEST_F(ReportFormLayoutTest, AnOpenReportTypeListFollowsATurnedScreenAtOnce) {
  Open(2340, 1080);
  ClickOn(*parts.reportType.Get());
  ASSERT_TRUE(parts.reportType->IsExpanded());
  const float dpi = world().Screen().Dpi();
  for (const auto& [w, h] : {std::pair{1080, 2340}, std::pair{2340, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    world().Screen().SetSize(w, h, ScreenShapeDefaults::SafeArea(w, h, dpi));
    ASSERT_TRUE(parts.reportType->IsExpanded());
    // Before any frame: the rows hang from the type where it stands now, each its height.
    const Rect type = RectTransform::Ensure(parts.reportType->GetGameObject()).ScreenRect();
    const Rect safe = world().Screen().SafeArea();
    const auto items = parts.reportType->ListObject()->GetComponentsInChildren<Button>();
    ASSERT_EQ(items.size(), 3u);
    // Starts at the type's lower edge, as y grows upwards, and moves to each row's lower edge in
    // turn. With a type at y 500 and 60 high, the rows must fill 440 to 500, 380 to 440 and 320 to
    // 380. A gap, an overlap or a wrong order of rows fails.
    float top = type.y;
    for (Button* item : items) {
      const Rect r = RectTransform::Ensure(item->GetGameObject()).ScreenRect();
      EXPECT_NEAR(r.x, type.x, 1) << item->GetGameObject().Name() << " " << Text(r) << " under " << Text(type);
      EXPECT_NEAR(r.width, type.width, 1) << item->GetGameObject().Name();
      EXPECT_NEAR(r.YMax(), top, 1) << item->GetGameObject().Name() << " " << Text(r) << " under " << Text(type);
      EXPECT_NEAR(r.height, type.height, 1) << item->GetGameObject().Name();
      EXPECT_TRUE(r.y >= safe.y - 1 && r.XMax() <= safe.XMax() + 1) << item->GetGameObject().Name() << " " << Text(r);
      top = r.y;
    }
  }
  // The list still answers: a click on a row chooses it.
  StepFrames(1);
  // Matched by a part of the name, because the rows' names carry their index too, as in "Item 1:
  // Idea".
  Button* idea = nullptr;
  for (Button* item : parts.reportType->ListObject()->GetComponentsInChildren<Button>())
    if (item->GetGameObject().Name().find("Idea") != std::string::npos) idea = item;
  ASSERT_NE(idea, nullptr);
  ClickOn(*idea);
  EXPECT_FALSE(parts.reportType->IsExpanded());
  EXPECT_EQ(parts.reportType->SelectedText(), "Idea");
}

// The turn must change where the drawing is shown and how the finger maps onto it, but not its
// pixels.
TEST_F(ReportFormLayoutTest, APhoneTurnedWithThePainterOpenKeepsTheDrawingOnTheWholeCanvas) {
  Open(2340, 1080);
  auto shot = std::make_shared<Texture>(2340, 1080, false, true);
  shot->Apply(false);
  parts.slots[0]->SetTexture(shot);
  parts.form->OpenPainter(0);
  Painter* painter = parts.painter.Get();
  ASSERT_TRUE(painter->Enabled());
  StepFrames(1);
  const auto drawing = painter->DrawingTexture();
  ASSERT_TRUE(drawing);
  painter->BrushSettings().width = 6;
  const Rect lying = painter->CanvasRect();
  // The canvas counts y from the top and the mouse from the bottom: a centre at 400 is pressed at
  // 1080 - 400 = 680.
  input.PressMouse({lying.Center().x, 1080 - lying.Center().y});
  input.ReleaseMouse();
  // Counts the pixels that are no longer the empty colour. It reads the texture fetched before the
  // turn, so its count stands for the painter's drawing only while the painter still uses that
  // same texture.
  const auto painted = [&] {
    int n = 0;
    for (int y = 0; y < drawing->Height(); ++y)
      for (int x = 0; x < drawing->Width(); ++x) n += !(drawing->GetPixel(x, y) == Color32{});
    return n;
  };
  const int dot = painted();
  // Without a first dot the comparison after the turn would also hold for a drawing that was blank
  // both times.
  ASSERT_GT(dot, 0);

  const float dpi = world().Screen().Dpi();
  world().Screen().SetSize(1080, 2340, ScreenShapeDefaults::SafeArea(1080, 2340, dpi));
  StepFrames(1);
  // The same drawing, as it was, shown whole in the screenshot's shape inside the safe area.
  EXPECT_EQ(painter->DrawingTexture(), drawing);
  EXPECT_EQ(painted(), dot);
  const Rect canvas = painter->CanvasRect();
  const Rect safe = world().Screen().SafeArea();
  // Flips the canvas into the screen's direction: its lower edge is 2340 - YMax and its upper edge
  // 2340 - y. A canvas from 300 to 800 counted from the top lies at 1540 to 2040 from the bottom.
  EXPECT_TRUE(canvas.x >= safe.x && canvas.XMax() <= safe.XMax() && 2340 - canvas.YMax() >= safe.y &&
              2340 - canvas.y <= safe.YMax())
      << Text(canvas);
  // The canvas keeps the lying screenshot's shape, about 2.17 to 1, on a screen that now stands
  // upright.
  EXPECT_NEAR(canvas.width / canvas.height, 2340.0f / 1080.0f, 0.01f) << Text(canvas);
  // A stroke at the canvas's right end lands at the drawing's right end.
  input.PressMouse({canvas.XMax() - 1, 2340 - canvas.Center().y});
  input.ReleaseMouse();
  // The first dot lies in the middle, so paint in the last four columns has to come from this
  // stroke. A mapping still made for the old canvas would put it elsewhere.
  bool nearRightEdge = false;
  for (int x = drawing->Width() - 4; x < drawing->Width(); ++x)
    for (int row = 0; row < drawing->Height(); ++row)
      if (!(drawing->GetPixel(x, row) == Color32{})) nearRightEdge = true;
  EXPECT_TRUE(nearRightEdge);
}

// The toggle and the painter take clicks through different systems, the form's objects and the
// Gui, so a click on shared ground could reach both.
TEST_F(ReportFormLayoutTest, ATapOnTheToggleWhereThePainterCoversItReachesOnlyThePainter) {
  for (const auto& [w, h] : {std::pair{2340, 1080}, std::pair{1080, 2340}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Open(w, h);
    auto shot = std::make_shared<Texture>(w, h, false, true);
    shot->Apply(false);
    parts.slots[0]->SetTexture(shot);
    parts.form->OpenPainter(0);
    Painter* painter = parts.painter.Get();
    ASSERT_TRUE(painter->Enabled());
    StepFrames(1);
    // The part of the toggle under the painter's window (its area, in screen coordinates).
    Gui& gui = world().Get<Gui>();
    // Only the first area with a width is taken as the window; the areas after it are passed over.
    // Its corners are converted singly and sorted with min and abs, because a flipped y swaps top
    // and bottom.
    Rect window{};
    for (const auto& control : gui.Controls())
      if (control.kind == GuiControlKind::Area && window.width == 0) {
        const Vector2 a = gui.GuiToScreenPoint({control.rect.x, control.rect.y});
        const Vector2 b = gui.GuiToScreenPoint({control.rect.XMax(), control.rect.YMax()});
        window = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
      }
    ASSERT_GT(window.width, 0);
    const Rect toggle = RectTransform::Ensure(parts.toggle->GetGameObject()).ScreenRect();
    // The common part runs from the larger of the lower edges to the smaller of the upper ones. A
    // toggle from 1600 to 1900 and a window ending at 1800 share 200 px; if they lie apart the
    // result is negative and the ASSERTs below stop the test.
    const Rect both{std::max(toggle.x, window.x), std::max(toggle.y, window.y),
                    std::min(toggle.XMax(), window.XMax()) - std::max(toggle.x, window.x),
                    std::min(toggle.YMax(), window.YMax()) - std::max(toggle.y, window.y)};
    ASSERT_GT(both.width, 2) << "the window " << Text(window) << " does not cover the toggle " << Text(toggle);
    ASSERT_GT(both.height, 2) << "the window " << Text(window) << " does not cover the toggle " << Text(toggle);
    input.Click(both.Center());
    StepFrames(1);
    // Had the click gone through, the toggle would be off and the form closed.
    EXPECT_TRUE(parts.toggle->IsOn());
    EXPECT_TRUE(parts.formPanel->ActiveSelf());
    EXPECT_TRUE(painter->Enabled());
    EndWorld();
  }
}

// Each size gets its own world and a picture of the screen's shape, so every pass begins with an
// empty drawing.
TEST_F(ReportFormLayoutTest, ThePainterLiesInTheSafeAreaItsButtonsAFingerWideAndPaintsUnderTheFinger) {
  for (const auto& [w, h] : {std::pair{2340, 1080}, std::pair{1080, 2340}, std::pair{2048, 1536}, std::pair{1536, 2048},
                             std::pair{1280, 800}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Open(w, h);
    auto shot = std::make_shared<Texture>(w, h, false, true);
    shot->Apply(false);
    parts.slots[0]->SetTexture(shot);
    parts.form->OpenPainter(0);
    Painter* painter = parts.painter.Get();
    ASSERT_TRUE(painter->Enabled());
    StepFrames(1);
    const Rect safe = world().Screen().SafeArea();
    const float finger = world().Screen().TouchTargetPixels();
    const float H = static_cast<float>(h);
    const Rect canvas = painter->CanvasRect();  // origin top left
    EXPECT_TRUE(canvas.x >= safe.x && canvas.XMax() <= safe.XMax() && H - canvas.YMax() >= safe.y &&
                H - canvas.y <= safe.YMax())
        << Text(canvas);
    Gui& gui = world().Get<Gui>();
    // Counted so that a missing control fails too: the loop alone would be content with the ones
    // it finds.
    int pressed = 0;
    for (const auto& control : gui.Controls()) {
      // The tool column's area may run past the window, empty below its controls.
      if (control.kind == GuiControlKind::Area) continue;
      const Vector2 a = gui.GuiToScreenPoint({control.rect.x, control.rect.y});
      const Vector2 b = gui.GuiToScreenPoint({control.rect.XMax(), control.rect.YMax()});
      // The conversion may swap the upper and the lower corner, so y is compared through min and
      // max, x directly.
      EXPECT_TRUE(a.x >= safe.x - 1 && b.x <= safe.XMax() + 1 && std::min(a.y, b.y) >= safe.y - 1 &&
                  std::max(a.y, b.y) <= safe.YMax() + 1)
          << control.label << " " << Text(control.rect);
      // What a finger presses or drags: the tools, clear, Save, Cancel and the two sliders.
      if (control.kind == GuiControlKind::Button || control.kind == GuiControlKind::ToolbarButton ||
          control.kind == GuiControlKind::Slider) {
        ++pressed;
        // Holds for the sliders as well: the bar's thickness has to be a finger's, not just its
        // length.
        EXPECT_GE(std::min(control.rect.width, control.rect.height), finger - 1)
            << control.label << " " << Text(control.rect);
      }
    }
    EXPECT_EQ(pressed, 8) << "three tools, clear, Save, Cancel, size and brightness";
    // A stroke at the canvas's right end lands at the drawing's right end, not short of it.
    const auto& drawing = *painter->DrawingTexture();
    input.PressMouse({canvas.XMax() - 1, H - (canvas.y + canvas.height / 2)});
    input.ReleaseMouse();
    bool nearRightEdge = false;
    // Four columns leave room for the brush and for rounding; a canvas scaled wrongly would leave
    // them empty.
    for (int x = drawing.Width() - 4; x < drawing.Width(); ++x)
      for (int row = 0; row < drawing.Height(); ++row)
        if (!(drawing.GetPixel(x, row) == Color32{})) nearRightEdge = true;
    EXPECT_TRUE(nearRightEdge);
    EndWorld();
  }
}

}  // namespace
}  // namespace quillow

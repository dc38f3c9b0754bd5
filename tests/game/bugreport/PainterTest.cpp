// The painter driven as the player drives it: mouse presses and drags over frames on a 1920 × 1080
// screen, the window's buttons pressed where the GUI drew them.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "game/bugreport/Painter.h"
#include "platform/core/World.h"
#include "platform/render/Texture.h"
#include "platform/ui/Gui.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

using Pixel = std::pair<int, int>;

// Keeps a painter open over a plain screenshot and counts its closings. Tests drag over the canvas
// through Over, read the result with Painted, and press the window's buttons by label.
class PainterTest : public testing::WorldFixture {
 protected:
  void SetUp() override {
    LoadScene("Paint", [this](World& w) {
      painter = &w.CreateObject("Painter").AddComponent<Painter>();
      // The painter stays off until the screenshot and the callback are in place, so enabling it
      // below is the opening under test.
      painter->SetEnabled(false);
    });
    StepFrames(1);
    // Made as a screen capture makes it: pixels adopted, then uploaded.
    screenshot = std::make_shared<Texture>(0, 0, false, true);
    screenshot->AdoptPixels(1920, 1080, std::vector<Color32>(std::size_t{1920} * 1080, SHOT));
    screenshot->Apply(false);
    painter->baseTex = screenshot;
    // Added after the painter was first switched off, so closed counts from 0 and a single Save or
    // Cancel must bring it to 1.
    painter->_OnDisable.push_back([this] { ++closed; });
    painter->SetEnabled(true);
    StepFrames(1);
  }

  // The screen point (origin bottom left) over a point of the drawing texture.
  static Vector2 Over(float px, float py) {
    // One drawing pixel is 1.35 GUI pixels, so 960 × 540 fills the 1296 × 729 canvas whose top
    // left corner is (480, 162).
    const float s = 0.675f * 2;
    const float guiX = 480 + px * s;
    // Drawing rows count up from the bottom while GUI y runs down, so y is taken from the canvas's
    // bottom edge at 891. Over(100, 200) has GUI point (615, 621), which is the screen point (615,
    // 459).
    const float guiY = 162 + 729 - py * s;
    return {guiX, 1080 - guiY};
  }

  // The set sorts by x and then y, so its first element is the lowest pixel of the leftmost column
  // and its last the highest of the rightmost.
  std::set<Pixel> Painted() const {
    std::set<Pixel> out;
    const Texture& d = *painter->DrawingTexture();
    for (int y = 0; y < d.Height(); ++y)
      for (int x = 0; x < d.Width(); ++x)
        if (!(d.GetPixel(x, y) == Color32{})) out.insert({x, y});
    return out;
  }

  void PressGuiButton(const std::string& label) {
    // The control is looked up in what the GUI has drawn, so a test that changes an icon, tool or
    // size steps a frame before asking for it.
    auto control = world().Get<Gui>().FindControl(label);
    ASSERT_TRUE(control.has_value()) << label;
    input.Click(world().Get<Gui>().GuiToScreenPoint(control->rect.Center()));
  }

  static constexpr Color32 SHOT{10, 20, 30, 255};
  // The tests look at the drawing right after the driver's calls, with no StepFrames of their own
  // between a press or move and the check.
  testing::InputDriver input{*this};
  Painter* painter = nullptr;
  std::shared_ptr<Texture> screenshot;
  int closed = 0;
};

TEST_F(PainterTest, DrawingIsAQuarterOfTheScreenAndEmptyWhenOpened) {
  const auto& d = painter->DrawingTexture();
  ASSERT_TRUE(d);
  // Half the screen on each axis, which is a quarter of its pixels. This is the ratio of 2 by
  // which Save later spreads each drawing pixel.
  EXPECT_EQ(d->Width(), 960);
  EXPECT_EQ(d->Height(), 540);
  EXPECT_FALSE(d->HasMipmaps());
  EXPECT_TRUE(d->IsLinear());
  EXPECT_TRUE(Painted().empty());
  const Rect canvas = painter->CanvasRect();
  EXPECT_FLOAT_EQ(canvas.x, 480);
  EXPECT_FLOAT_EQ(canvas.y, 162);
  EXPECT_FLOAT_EQ(canvas.width, 1296);
  EXPECT_FLOAT_EQ(canvas.height, 729);
}

TEST_F(PainterTest, FirstFramePaintsADotThenEachFrameASegmentBack) {
  painter->brushColor = Color{1, 0, 0, 1};
  input.PressMouse(Over(100, 200));
  // Radius 1: the 2 × 2 pixels of the box around the point, all within 2 pixels of it.
  EXPECT_EQ(Painted(), (std::set<Pixel>{{99, 199}, {100, 199}, {99, 200}, {100, 200}}));
  input.MoveMouse(Over(110, 200));
  input.ReleaseMouse();
  const auto painted = Painted();
  // The segment from x 100 to 110 has a box from 99 to 111, so 12 pixel centres fit across and 2
  // up. The first dot's four pixels lie within it and add nothing.
  EXPECT_EQ(painted.size(), 12u * 2u) << "x 99..110 on rows 199 and 200";
  EXPECT_EQ(*painted.begin(), (Pixel{99, 199}));
  EXPECT_EQ(*painted.rbegin(), (Pixel{110, 200}));
  EXPECT_EQ(painter->DrawingTexture()->GetPixel(105, 200), (Color32{255, 0, 0, 255})) << "the colour, exactly";
}

TEST_F(PainterTest, WidthFortySegmentIsACapsuleOfRadiusFortyOneInsideItsBox) {
  painter->BrushSettings().width = 40;
  input.PressMouse(Over(300, 270));
  input.MoveMouse(Over(400, 270));
  input.ReleaseMouse();
  const Texture& d = *painter->DrawingTexture();
  // Row 309 has its centre 39.5 above the segment, inside the box. Row 310 is 40.5 above: within
  // the radius of 41, but cut off by the box.
  EXPECT_FALSE(d.GetPixel(350, 270 + 39) == Color32{}) << "the last row of the box";
  EXPECT_TRUE(d.GetPixel(350, 270 + 40) == Color32{}) << "the box ends 40 px above the segment";
  // Pixel 260 has its centre 39.5 left of the start and is painted, while 259 at 40.5 is outside
  // the box. Pixel (262, 308) is in the box but 37.5 and 38.5 off, about 53.7 away, so the cap
  // leaves it empty.
  EXPECT_FALSE(d.GetPixel(260, 270) == Color32{}) << "the round cap at the start";
  EXPECT_TRUE(d.GetPixel(262, 270 + 38) == Color32{}) << "the cap's corner stays empty";
  EXPECT_TRUE(d.GetPixel(259, 270) == Color32{});
}

TEST_F(PainterTest, StrokesStayOnTheCanvasEdges) {
  struct Case {
    const char* what;
    Vector2 to;  // where the drag leaves the canvas (screen pixels)
    Pixel expectPainted;
  };
  // The canvas spans 480..1776 across and 162..891 down in GUI pixels, and every target lies past
  // one of these edges. The stroke's end is held to that edge, so the outermost column or row must
  // be painted.
  const Case cases[] = {
      {"beyond the left edge", {100, Over(0, 300).y}, {0, 300}},
      {"beyond the right edge", {1900, Over(0, 300).y}, {959, 300}},
      {"above the top edge", {Over(500, 0).x, 1070}, {500, 539}},
      {"below the bottom edge", {Over(500, 0).x, 5}, {500, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Closing and opening again empties the drawing, so a pixel painted by an earlier case can't
    // satisfy this one.
    painter->SetEnabled(false);
    painter->SetEnabled(true);
    input.PressMouse(Over(480, 270));
    input.MoveMouse(c.to);
    input.MoveMouse(c.to + Vector2{0, 0});
    input.ReleaseMouse();
    EXPECT_EQ(Painted().count(c.expectPainted), 1u);
  }
}

TEST_F(PainterTest, NothingIsPaintedWithoutAStrokeThatBeganOnTheCanvas) {
  struct Case {
    const char* what;
    Painter::Tool tool;
    float width;
    Vector2 press;
  };
  // x = 1900 is right of the canvas, which ends at 1776. The other two cases press on the canvas
  // itself, so only the width or the tool can stop the paint.
  const Case cases[] = {
      {"a press outside dragged onto the canvas", Painter::Tool::Brush, 5, {1900, 540}},
      {"a brush of width 0", Painter::Tool::Brush, 0, Over(480, 270)},
      {"the tool None", Painter::Tool::None, 5, Over(480, 270)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    painter->tool = c.tool;
    painter->BrushSettings().width = c.width;
    input.PressMouse(c.press);
    input.MoveMouse(Over(480, 270));
    input.MoveMouse(Over(500, 280));
    input.ReleaseMouse();
    EXPECT_TRUE(Painted().empty());
  }
  // The next press inside starts afresh with a dot, not a segment back to an older point.
  painter->tool = Painter::Tool::Brush;
  painter->BrushSettings().width = 1;
  input.PressMouse(Over(50, 50));
  input.ReleaseMouse();
  // Four pixels are one dot of width 1. A point left over from the drags above, such as (500,
  // 280), would have added a long segment.
  EXPECT_EQ(Painted().size(), 4u);
}

TEST_F(PainterTest, EraserClearsToTransparentAndTheMergeKeepsTheScreenshotThere) {
  painter->BrushSettings().width = 10;
  input.PressMouse(Over(200, 200));
  input.MoveMouse(Over(260, 200));
  input.ReleaseMouse();
  painter->tool = Painter::Tool::Eraser;
  painter->EraserSettings().width = 10;
  // A single eraser dot of width 10 reaches about 10 pixels from (200, 200), so the stroke's far
  // part at x = 250 must survive it.
  input.PressMouse(Over(200, 200));
  input.ReleaseMouse();
  const Texture& d = *painter->DrawingTexture();
  EXPECT_EQ(d.GetPixel(200, 200), (Color32{0, 0, 0, 0}));
  EXPECT_EQ(d.GetPixel(250, 200), (Color32{255, 255, 255, 255}));

  PressGuiButton("Save");
  EXPECT_FALSE(painter->Enabled());
  EXPECT_EQ(closed, 1);
  // Screenshot pixel (400, 400) reads drawing pixel (200, 200), which was erased; (500, 400) and
  // (501, 401) both read (250, 200), which is still white.
  EXPECT_EQ(screenshot->GetPixel(400, 400), SHOT) << "erased: the screenshot shows through";
  for (auto [x, y] : {Pixel{500, 400}, Pixel{501, 401}})
    EXPECT_EQ(screenshot->GetPixel(x, y), (Color32{255, 255, 255, 255})) << "each drawing pixel covers 2 × 2";
  EXPECT_EQ(screenshot->GetPixel(10, 10), SHOT);
  EXPECT_EQ(screenshot->UploadedPixels()[400 * 1920 + 500], (Color32{255, 255, 255, 255})) << "uploaded";
  // Pixels and UploadedPixels must point at one buffer. A second copy of a 1920 × 1080 screenshot
  // would cost another 2,073,600 pixels of memory.
  EXPECT_EQ(screenshot->Pixels().data(), screenshot->UploadedPixels().data()) << "the merged screenshot kept twice";
}

TEST_F(PainterTest, CancelLeavesTheScreenshotAndTheNextOpeningIsEmpty) {
  painter->BrushSettings().width = 10;
  input.PressMouse(Over(200, 200));
  input.ReleaseMouse();
  PressGuiButton("Cancel");
  EXPECT_FALSE(painter->Enabled());
  EXPECT_EQ(closed, 1);
  // ASSERT stops at the first changed pixel; EXPECT could report up to two million failures.
  for (const auto& p : screenshot->Pixels()) ASSERT_EQ(p, SHOT);
  painter->SetEnabled(true);
  StepFrames(1);
  EXPECT_TRUE(Painted().empty());
}

TEST_F(PainterTest, ClearButtonEmptiesTheDrawing) {
  painter->BrushSettings().width = 10;
  input.PressMouse(Over(200, 200));
  input.ReleaseMouse();
  ASSERT_FALSE(Painted().empty());
  painter->clearDwatingIcon = std::make_shared<Texture>(32, 32, false, true);
  // The button shows only an icon, and the icon's name is the label it is found by. The frame
  // stepped next draws it with the new texture.
  painter->clearDwatingIcon->SetName("ClearIcon");
  StepFrames(1);
  PressGuiButton("ClearIcon");
  EXPECT_TRUE(Painted().empty());
  EXPECT_TRUE(painter->Enabled());
}

TEST_F(PainterTest, SaveWithoutAScreenshotStillCloses) {
  // With no screenshot there is nothing to merge into, yet Save must still disable the painter and
  // run the callback once.
  painter->baseTex = nullptr;
  StepFrames(1);
  PressGuiButton("Save");
  EXPECT_FALSE(painter->Enabled());
  EXPECT_EQ(closed, 1);
}

TEST_F(PainterTest, SizeLabelFollowsTheSelectedTool) {
  EXPECT_TRUE(world().Get<Gui>().FindControl("Size 1").has_value());
  EXPECT_TRUE(world().Get<Gui>().FindControl("Drawing Options").has_value());
  painter->tool = Painter::Tool::Eraser;
  // 2.25 is an exact tie and rounds to the even digit, so the label reads 2.2 rather than 2.3.
  painter->EraserSettings().width = 2.25f;
  StepFrames(1);
  EXPECT_TRUE(world().Get<Gui>().FindControl("Size 2.2").has_value());
}

TEST_F(PainterTest, ColourWheelPicksHueByAngleAndSaturationByDistance) {
  auto wheel = std::make_shared<Texture>(100, 100, false, true);
  wheel->SetName("ColourWheel");
  painter->colorCircleTex = wheel;
  // Alpha starts at 0.5 so the checks can tell that a pick changes only the colour and leaves the
  // alpha as it was.
  painter->brushColor = Color{1, 1, 1, 0.5f};
  StepFrames(1);
  auto drawn = world().Get<Gui>().FindControl("ColourWheel");
  ASSERT_TRUE(drawn.has_value());
  const Vector2 centre = drawn->rect.Center();
  struct Case {
    const char* what;
    Vector2 offset;  // GUI pixels from the centre, y down
    Color expect;
  };
  // Hue grows anticlockwise from the right and saturation is distance / 50. Up is negative y here,
  // so (0, -50) is a quarter turn: hue 0.25, or (0.5, 1, 0). (-25, 0) is half a turn at saturation
  // 0.5, which gives (0.5, 1, 1).
  const Case cases[] = {
      {"right edge: red", {50, 0}, {1, 0, 0, 0.5f}},
      {"top: a quarter turn", {0, -50}, {0.5f, 1, 0, 0.5f}},
      {"left, half way: half-saturated cyan", {-25, 0}, {0.5f, 1, 1, 0.5f}},
  };
  Gui& gui = world().Get<Gui>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input.PressMouse(gui.GuiToScreenPoint(centre + c.offset));
    input.ReleaseMouse();
    EXPECT_NEAR(painter->brushColor.r, c.expect.r, 1e-4);
    EXPECT_NEAR(painter->brushColor.g, c.expect.g, 1e-4);
    EXPECT_NEAR(painter->brushColor.b, c.expect.b, 1e-4);
    EXPECT_FLOAT_EQ(painter->brushColor.a, 0.5f);
  }
  const Color before = painter->brushColor;
  // The wheel takes presses up to 50 + 5 = 55 from its centre, so 56 is just outside and must
  // leave the colour alone.
  input.PressMouse(gui.GuiToScreenPoint(centre + Vector2{56, 0}));
  input.ReleaseMouse();
  EXPECT_EQ(painter->brushColor, before) << "more than half the width plus 5 away";
}

}  // namespace
}  // namespace quillow

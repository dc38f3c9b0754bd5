#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/render/Color32.h"
#include "platform/render/Compositor.h"
#include "platform/render/FontFace.h"
#include "platform/render/Texture.h"
#include "platform/ui/Gui.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiScene.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

std::shared_ptr<Texture> Solid(Color c) {
  auto t = std::make_shared<Texture>(4, 4, false, false);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) t->SetPixel(x, y, Color32::FromColor(c));
  t->Apply(false);
  return t;
}

// A panel in the GUI's top-left corner, drawn over the canvases.
class Overlay : public Behaviour {
 public:
  // GUI y runs down from the top, so this picture covers screen rows 80 to 99.
  void OnGUI() override { GetWorld().Get<Gui>().DrawTexture({0, 0, 40, 20}, picture); }
  std::shared_ptr<Texture> picture = Solid(Color::Green());
};

class UiPainterTest : public testing::WorldFixture {
 protected:
  // The screen size has to be in the config before the world is made, and the scene is loaded into
  // that new world. Front is created first but has the higher order, so creation order alone would
  // give the wrong picture.
  void SetUp() override {
    WorldConfig config = DefaultConfig();
    config.device.screenWidth = 200;
    config.device.screenHeight = 100;
    NewWorld(config);
    LoadScene("Ui", [](World& w) {
      GameObject& front = testing::MakeCanvas(w, "Front", 1);
      testing::MakeImage(w, "Cover", front, {50, 0, 20, 20}).GetComponent<Image>()->SetColor(Color::Blue());
      GameObject& back = testing::MakeCanvas(w, "Back", 0);
      testing::MakeImage(w, "Red", back, {0, 0, 100, 100}).GetComponent<Image>()->SetColor(Color::Red());
      GameObject& slot = w.CreateObject("Slot", &back.GetTransform());
      testing::Place(slot, {60, 10, 20, 20});
      slot.AddComponent<RawImage>().SetTexture(Solid(Color::White()));
    });
  }
  // The frame must be stepped before composing, because OnGUI issues its drawing during the step.
  Color32 PixelAfterFrame(int x, int y) {
    StepFrames(1);
    auto& compositor = world().Get<Compositor>();
    compositor.Compose();
    return compositor.Frame().GetPixel(x, y);
  }
};

TEST_F(UiPainterTest, CanvasesDrawInSortingOrderAndHierarchyOrder) {
  struct Case {
    int x, y;
    Color32 expected;
  };
  const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255}, black{0, 0, 0, 255};
  for (const Case& c :
       {Case{10, 50, red}, Case{55, 5, blue}, Case{65, 15, blue}, Case{75, 25, white}, Case{150, 50, black}}) {
    EXPECT_EQ(PixelAfterFrame(c.x, c.y), c.expected) << c.x << ", " << c.y;
  }
  // A hidden canvas leaves the screen, as for the bug reporter's screenshots.
  world().Find("Back")->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(PixelAfterFrame(10, 50), black);
  EXPECT_EQ(PixelAfterFrame(55, 5), blue);
}

TEST_F(UiPainterTest, TheGuiIsDrawnOverCanvasesFromTheTopLeft) {
  world().CreateObject("Overlay").AddComponent<Overlay>();
  const Color32 green{0, 255, 0, 255};
  EXPECT_EQ(PixelAfterFrame(10, 95), green);  // the top rows of the screen
  // Row 70 is below the picture; a GUI drawn from the bottom would fail the check above.
  EXPECT_NE(PixelAfterFrame(10, 70), green);
}

// A text element's alignment reaches the painter as it reads: of the nine anchors, the left
// ones put the ink left of the centre ones and those left of the right ones, the upper ones
// above the middle ones and those above the lower ones, always inside the element's box.
class UiTextAlignmentTest : public testing::WorldFixture {
 protected:
  struct Ink {
    float x = 0, y = 0;  // the ink's centre
    int left = 1 << 20, right = -1, bottom = 1 << 20, top = -1;
  };
  Ink InkOf(TextAnchor anchor) {
    WorldConfig config = DefaultConfig();
    config.device.screenWidth = 200;
    config.device.screenHeight = 100;
    NewWorld(config);
    LoadScene("Ui", [anchor](World& w) {
      GameObject& canvas = testing::MakeCanvas(w, "Canvas", 0);
      GameObject& label = w.CreateObject("Label", &canvas.GetTransform());
      testing::Place(label, {20, 20, 160, 60});
      Text& text = label.AddComponent<Text>();
      text.SetText("Hg");
      text.SetFontSize(14);
      text.SetAlignment(anchor);
      text.SetColor(Color::White());
    });
    StepFrames(1);
    auto& compositor = world().Get<Compositor>();
    compositor.Compose();
    const Texture& frame = compositor.Frame();
    Ink ink;
    double sx = 0, sy = 0;
    int count = 0;
    for (int y = 0; y < frame.Height(); ++y)
      for (int x = 0; x < frame.Width(); ++x)
        if (frame.GetPixel(x, y).r > 128) {
          sx += x;
          sy += y;
          ++count;
          ink.left = std::min(ink.left, x);
          ink.right = std::max(ink.right, x);
          ink.bottom = std::min(ink.bottom, y);
          ink.top = std::max(ink.top, y);
        }
    if (count > 0) {
      ink.x = static_cast<float>(sx / count);
      ink.y = static_cast<float>(sy / count);
    }
    return ink;
  }
};

TEST_F(UiTextAlignmentTest, EachAnchorPlacesTheInkOnItsSideOfTheBox) {
  if (FontFace::Default() == nullptr) GTEST_SKIP() << "no text font installed";
  const TextAnchor anchors[3][3] = {
      {TextAnchor::UpperLeft, TextAnchor::UpperCenter, TextAnchor::UpperRight},
      {TextAnchor::MiddleLeft, TextAnchor::MiddleCenter, TextAnchor::MiddleRight},
      {TextAnchor::LowerLeft, TextAnchor::LowerCenter, TextAnchor::LowerRight},
  };
  Ink ink[3][3];
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      ink[row][column] = InkOf(anchors[row][column]);
      SCOPED_TRACE(::testing::Message() << "row " << row << " column " << column);
      ASSERT_GE(ink[row][column].right, 0) << "no ink";
    }
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      SCOPED_TRACE(::testing::Message() << "row " << row << " column " << column);
      const Ink& i = ink[row][column];
      // Across: the same row's ink further right one column on; up: the same column's ink lower one row on.
      if (column > 0) {
        EXPECT_GT(i.x, ink[row][column - 1].x + 20);
      }
      if (row > 0) {
        EXPECT_LT(i.y, ink[row - 1][column].y - 10);
      }
      // Rows and columns line up with their neighbours.
      if (column > 0) {
        EXPECT_NEAR(i.y, ink[row][column - 1].y, 0.5f);
      }
      if (row > 0) {
        EXPECT_NEAR(i.x, ink[row - 1][column].x, 0.5f);
      }
      // Inside the box (screen rows from the bottom: the box spans x 20..180, y 20..80).
      EXPECT_GE(i.left, 20);
      EXPECT_LT(i.right, 180);
      EXPECT_GE(i.bottom, 20);
      EXPECT_LT(i.top, 80);
    }
}

}  // namespace
}  // namespace quillow

/*
 * Renders small scenes of flat colours and reads single pixels back to prove what is painted over
 * what. The fixture builds two overlapping canvases on a 200 x 100 screen, and one test adds a GUI
 * picture on top. Each reading steps a frame, composes the screen and samples it, with y counted
 * from the bottom.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/render/Color32.h"
#include "platform/render/Compositor.h"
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
  // At (65, 15) all three elements overlap and the front canvas's blue wins. At (75, 25) only the
  // back canvas is hit, where the later sibling's white covers the red.
  for (const Case& c : {Case{10, 50, red}, Case{55, 5, blue}, Case{65, 15, blue}, Case{75, 25, white},
                        Case{150, 50, black}}) {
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

}  // namespace
}  // namespace quillow

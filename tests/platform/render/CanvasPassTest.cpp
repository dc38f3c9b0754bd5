// Canvases as the compositor draws them over the camera's picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Compositor.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Font.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiScene.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {
namespace {

constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 GREEN{0, 255, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};
constexpr Color32 BLACK{0, 0, 0, 255};

bool Same(Color32 a, Color32 b) {
  return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
}

// Lit pixels of a text: neither background nor any panel colour.
struct Ink {
  int count = 0;
  int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
};

// A 200 x 100 screen with a black background; canvases without a scaler, so canvas units are
// screen pixels.
class CanvasPassTest : public WorldFixture {
 protected:
  CanvasPassTest() {
    WorldConfig config = DefaultConfig();
    config.device.screenWidth = 200;
    config.device.screenHeight = 100;
    NewWorld(config);
    GameObject& eye = world().CreateObject("Main Camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographic = true;
    camera.backgroundColor = {0, 0, 0, 1};
  }

  Image& Panel(GameObject& parent, const std::string& name, Rect rect, Color colour) {
    Image& image = *MakeImage(world(), name, parent, rect).GetComponent<Image>();
    image.SetColor(colour);
    return image;
  }

  Text& Label(GameObject& parent, Rect rect, const std::string& words, TextAnchor alignment, int size = 16) {
    GameObject& object = world().CreateObject("Label", &parent.GetTransform());
    Place(object, rect);
    Text& text = object.AddComponent<Text>();
    text.SetText(words);
    text.SetAlignment(alignment);
    text.SetFontSize(size);
    return text;
  }

  // A canvas inside another, covering it.
  Canvas& InnerCanvas(GameObject& parent, const std::string& name) {
    GameObject& object = world().CreateObject(name, &parent.GetTransform());
    Canvas& canvas = object.AddComponent<Canvas>();
    RectTransform& rect = RectTransform::Ensure(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return canvas;
  }

  const Texture& Draw() {
    world().Get<Compositor>().RequestFrame();
    StepFrames(1);
    return world().Get<Compositor>().Frame();
  }

  static Ink InkOf(const Texture& frame) {
    Ink ink;
    for (int y = 0; y < frame.Height(); ++y)
      for (int x = 0; x < frame.Width(); ++x) {
        const Color32 c = frame.GetPixel(x, y);
        if (c.r == 0 || c.r != c.g || c.g != c.b) continue;
        ++ink.count;
        ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
        ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
      }
    return ink;
  }
};

TEST_F(CanvasPassTest, CanvasesStackBySortingOrderAndElementsByHierarchy) {
  GameObject& low = MakeCanvas(world(), "Low", 0);
  GameObject& high = MakeCanvas(world(), "High", 5);
  // Made first but sorted higher: the high canvas covers the low one where they meet.
  Panel(high, "Cover", {0, 0, 50, 100}, Color::Blue());
  Image& parent = Panel(low, "Parent", {0, 0, 100, 100}, Color::Red());
  Panel(parent.GetGameObject(), "Child", {60, 0, 20, 100}, Color::Green());   // over its parent
  Panel(low, "Later sibling", {90, 0, 20, 100}, {1, 1, 1, 0.5f});         // over the parent's child too
  // A canvas inside the low one that sorts on its own, above the high canvas.
  Canvas& popupCanvas = InnerCanvas(low, "Popup");
  GameObject& popup = popupCanvas.GetGameObject();
  popupCanvas.SetOverrideSorting(true);
  popupCanvas.SetSortingOrder(10);
  Panel(popup, "Popup panel", {20, 0, 10, 100}, Color::Green());

  const Texture& frame = Draw();
  EXPECT_TRUE(Same(frame.GetPixel(10, 50), BLUE));
  EXPECT_TRUE(Same(frame.GetPixel(25, 50), GREEN));   // the popup over the high canvas
  EXPECT_TRUE(Same(frame.GetPixel(55, 50), RED));
  EXPECT_TRUE(Same(frame.GetPixel(70, 50), GREEN));
  EXPECT_TRUE(Same(frame.GetPixel(95, 50), {255, 128, 128, 255}));  // half white over the parent's red
  EXPECT_TRUE(Same(frame.GetPixel(105, 50), {128, 128, 128, 255}));
  EXPECT_TRUE(Same(frame.GetPixel(150, 50), BLACK));
}

TEST_F(CanvasPassTest, SwitchedOffCanvasesAndElementsAreNotDrawn) {
  struct Case {
    const char* what;
    void (*change)(Canvas& root, Canvas& inner, Image& image);
    Color32 atRoot, atInner;
  };
  const Case cases[] = {
      {"all on", [](Canvas&, Canvas&, Image&) {}, RED, GREEN},
      {"root canvas off", [](Canvas& root, Canvas&, Image&) { root.SetEnabled(false); }, BLACK, BLACK},
      {"inner canvas off", [](Canvas&, Canvas& inner, Image&) { inner.SetEnabled(false); }, RED, BLACK},
      {"image off", [](Canvas&, Canvas&, Image& image) { image.SetEnabled(false); }, BLACK, GREEN},
      {"image's object inactive", [](Canvas&, Canvas&, Image& image) { image.GetGameObject().SetActive(false); }, BLACK, GREEN},
  };
  for (const Case& c : cases) {
    GameObject& rootObject = MakeCanvas(world(), "Reporter");
    Image& image = Panel(rootObject, "Panel", {0, 0, 50, 50}, Color::Red());
    Canvas& inner = InnerCanvas(rootObject, "Slots");
    GameObject& innerObject = inner.GetGameObject();
    Panel(innerObject, "Slot", {100, 0, 50, 50}, Color::Green());
    c.change(*rootObject.GetComponent<Canvas>(), inner, image);
    const Texture& frame = Draw();
    EXPECT_TRUE(Same(frame.GetPixel(25, 25), c.atRoot)) << c.what;
    EXPECT_TRUE(Same(frame.GetPixel(125, 25), c.atInner)) << c.what;
    world().Destroy(rootObject);
    StepFrames(1);
  }
}

TEST_F(CanvasPassTest, PicturesFillTheirRectanglesOverTheCameraPicture) {
  // A red sprite under the whole canvas.
  auto red = std::make_shared<Texture>(4, 4, false);
  red->SetPixels32(std::vector<Color32>(16, RED));
  red->Apply();
  world().CreateObject("Room").AddComponent<SpriteRenderer>().SetSprite(Sprite::Create(red, {0.5f, 0.5f}, 0.1f));

  // Left half blue, right half green, 2 x 1 texels, point-sampled.
  auto halves = std::make_shared<Texture>(2, 1, false);
  halves->SetFilterMode(FilterMode::Point);
  halves->SetPixel(0, 0, BLUE);
  halves->SetPixel(1, 0, GREEN);
  halves->Apply();

  GameObject& canvas = MakeCanvas(world(), "Canvas");
  // A raw image showing only the right half of its texture.
  GameObject& slot = world().CreateObject("Slot", &canvas.GetTransform());
  Place(slot, {0, 0, 40, 40});
  RawImage& raw = slot.AddComponent<RawImage>();
  raw.SetTexture(halves);
  raw.SetUvRect({0.5f, 0, 0.5f, 1});
  // An image keeping its sprite's 2 : 1 shape in a 40 x 40 box: 40 x 20, centred.
  Image& icon = Panel(canvas, "Icon", {50, 0, 40, 40}, Color::White());
  icon.SetSprite(Sprite::Create(halves, {0.5f, 0.5f}, 100));
  icon.SetPreserveAspect(true);
  // An image without a sprite is a plain panel in its colour.
  Panel(canvas, "Panel", {100, 0, 40, 40}, {0, 0, 1, 1});

  const Texture& frame = Draw();
  EXPECT_TRUE(Same(frame.GetPixel(5, 5), GREEN));
  EXPECT_TRUE(Same(frame.GetPixel(35, 35), GREEN));
  EXPECT_TRUE(Same(frame.GetPixel(55, 20), BLUE));
  EXPECT_TRUE(Same(frame.GetPixel(85, 20), GREEN));
  EXPECT_TRUE(Same(frame.GetPixel(70, 5), RED));   // outside the kept shape: the room shows
  EXPECT_TRUE(Same(frame.GetPixel(70, 35), RED));
  EXPECT_TRUE(Same(frame.GetPixel(120, 20), BLUE));
  EXPECT_TRUE(Same(frame.GetPixel(170, 20), RED));
}

TEST_F(CanvasPassTest, TextsAreDrawnInsideTheirRectangleWhereTheirAlignmentPutsThem) {
  GameObject& canvas = MakeCanvas(world(), "Canvas");
  Text& label = Label(canvas, {20, 10, 160, 80}, "Hi", TextAnchor::UpperLeft);
  if (!label.EffectiveFont()->HasOutlines()) GTEST_SKIP() << "no font installed";

  struct Case {
    TextAnchor alignment;
    float expectedCentreX, expectedCentreY;  // of the inked box, roughly
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 30, 80},
      {TextAnchor::MiddleCenter, 100, 50},
      {TextAnchor::LowerRight, 170, 18},
  };
  for (const Case& c : cases) {
    label.SetAlignment(c.alignment);
    const Ink ink = InkOf(Draw());
    ASSERT_GT(ink.count, 20) << static_cast<int>(c.alignment);
    EXPECT_GE(ink.minX, 20);
    EXPECT_LE(ink.maxX, 179);
    EXPECT_GE(ink.minY, 10);
    EXPECT_LE(ink.maxY, 89);
    EXPECT_NEAR((ink.minX + ink.maxX) * 0.5f, c.expectedCentreX, 12) << static_cast<int>(c.alignment);
    EXPECT_NEAR((ink.minY + ink.maxY) * 0.5f, c.expectedCentreY, 12) << static_cast<int>(c.alignment);
  }
}

TEST_F(CanvasPassTest, TextGrowsWithTheCanvasScaleAndWrapsToItsWidth) {
  GameObject& canvas = MakeCanvas(world(), "Canvas");
  Text& label = Label(canvas, {0, 0, 60, 50}, "Hi", TextAnchor::UpperLeft, 12);
  if (!label.EffectiveFont()->HasOutlines()) GTEST_SKIP() << "no font installed";
  const Ink small = InkOf(Draw());
  canvas.GetComponent<Canvas>()->SetScaleFactor(2);
  const Ink large = InkOf(Draw());
  EXPECT_NEAR(large.maxY - large.minY + 1, 2.0f * (small.maxY - small.minY + 1), 3);
  EXPECT_NEAR(large.maxX - large.minX + 1, 2.0f * (small.maxX - small.minX + 1), 3);

  // Two words too wide for one line of the box go on two lines.
  canvas.GetComponent<Canvas>()->SetScaleFactor(1);
  label.SetText("Hi Hi");
  label.GetRectTransform()->SetSizeDelta({20, 50});
  const Ink wrapped = InkOf(Draw());
  EXPECT_GT(wrapped.maxY - wrapped.minY, 1.6f * (small.maxY - small.minY));
  EXPECT_LE(wrapped.maxX - wrapped.minX, small.maxX - small.minX + 2);
}

}  // namespace
}  // namespace quillow::testing

#include "platform/render/QuadRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Compositor.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {
namespace {

::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 1) {
  if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
                                       << int(actual.a) << ") instead of (" << int(expected.r) << ", "
                                       << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a) << ")";
}

// A 200 x 100 screen under an orthographic camera of half height 5 looking at +z from z = -10:
// one world unit is 10 pixels and the world origin is the pixel (100, 50). The background is
// black.
class QuadRendererTest : public WorldFixture {
 protected:
  QuadRendererTest() {
    WorldConfig config = DefaultConfig();
    config.device.screenWidth = 200;
    config.device.screenHeight = 100;
    NewWorld(config);
    GameObject& eye = world().CreateObject("Main Camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    camera = &eye.AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camera->backgroundColor = {0, 0, 0, 1};
  }

  QuadRenderer& AddQuad(const char* name, Vector3 position, Vector2 size, std::shared_ptr<Material> material) {
    GameObject& object = world().CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto& quad = object.AddComponent<QuadRenderer>();
    quad.size = size;
    quad.SetMaterial(std::move(material));
    return quad;
  }

  Color32 Pixel(int x, int y) {
    Compositor& compositor = world().Get<Compositor>();
    compositor.Compose();
    return compositor.Frame().GetPixel(x, y);
  }

  Camera* camera = nullptr;
};

TEST_F(QuadRendererTest, TheShaderProgramColoursEachCoveredPixelFromItsPointOnTheQuad) {
  // u in red, v in green, "_Level" in blue: read from the material at every drawing.
  auto shader = world().Get<ShaderLibrary>().Register("Test/UV", {"_Level"}, [](const Material& material) {
    const float level = material.GetFloat("_Level");
    return PixelShader([level](Vector2 uv) { return Color{uv.x, uv.y, level, 1}; });
  });
  auto material = std::make_shared<Material>(world().Get<ShaderLibrary>().Find("Test/UV"));
  ASSERT_EQ(material->GetShader(), shader);
  material->SetFloat("_Level", 0.5f);
  // 10 x 4 world units at the origin: pixels 50..149 by 30..69.
  AddQuad("Sheet", {0, 0, 0}, {10, 4}, material);

  EXPECT_TRUE(Near(Pixel(50, 30), {1, 3, 128, 255}));       // centre (50.5, 30.5): uv (0.005, 0.0125)
  EXPECT_TRUE(Near(Pixel(149, 69), {254, 252, 128, 255}));  // uv (0.995, 0.9875)
  EXPECT_TRUE(Near(Pixel(49, 50), {0, 0, 0, 255}));         // just outside: the background
  EXPECT_TRUE(Near(Pixel(100, 70), {0, 0, 0, 255}));

  material->SetFloat("_Level", 1.0f);
  EXPECT_TRUE(Near(Pixel(100, 50), {129, 131, 255, 255}));  // uv (0.505, 0.5125)
}

TEST_F(QuadRendererTest, WithoutAProgramTheMainTextureIsDrawnTintedAndBlendedOverTheSprites) {
  // A white sprite under the quad.
  auto white = std::make_shared<Texture>(10, 10, false);
  white->SetPixels32(std::vector<Color32>(100, Color32{255, 255, 255, 255}));
  white->Apply();
  GameObject& backdrop = world().CreateObject("Backdrop");
  backdrop.GetTransform().SetPosition({0, 0, 5});
  backdrop.AddComponent<SpriteRenderer>().SetSprite(Sprite::Create(white, {0.5f, 0.5f}, 1));

  // Left half red, right half blue, point sampled, at half alpha through the tint.
  auto picture = std::make_shared<Texture>(2, 1, false);
  picture->SetPixels32(std::vector<Color32>{{255, 0, 0, 255}, {0, 0, 255, 255}});
  picture->SetFilterMode(FilterMode::Point);
  picture->Apply();
  auto material = std::make_shared<Material>(std::make_shared<Shader>("Plain"));
  material->SetMainTexture(picture);
  material->SetColor({1, 1, 1, 0.5f});
  // In front of the sprite's plane, but even behind it a quad is drawn over sprites.
  AddQuad("Overlay", {0, 0, 9}, {4, 2}, material);

  EXPECT_TRUE(Near(Pixel(80, 50), {255, 127, 127, 255}));
  EXPECT_TRUE(Near(Pixel(119, 50), {127, 127, 255, 255}));
  EXPECT_TRUE(Near(Pixel(100, 80), {255, 255, 255, 255}));  // the sprite alone
}

TEST_F(QuadRendererTest, SortingOrderThenDistanceDecideWhichQuadIsOnTop) {
  auto solid = [](Color colour) {
    auto material = std::make_shared<Material>();
    material->SetColor(colour);  // no texture: the tint itself
    return material;
  };
  AddQuad("Near red", {0, 0, 0}, {4, 4}, solid({1, 0, 0, 1}));
  AddQuad("Far green", {0, 0, 5}, {4, 4}, solid({0, 1, 0, 1}));
  EXPECT_TRUE(Near(Pixel(100, 50), {255, 0, 0, 255}));

  QuadRenderer& blue = AddQuad("Far blue, later order", {0, 0, 8}, {2, 2}, solid({0, 0, 1, 1}));
  blue.SetSortingOrder(1);
  EXPECT_TRUE(Near(Pixel(100, 50), {0, 0, 255, 255}));
}

TEST_F(QuadRendererTest, QuadsThatShouldNotShowDoNot) {
  auto material = std::make_shared<Material>();
  material->SetColor({1, 0, 0, 1});
  QuadRenderer& disabled = AddQuad("Disabled", {-5, 0, 0}, {2, 2}, material);
  disabled.SetEnabled(false);
  AddQuad("No material", {0, 0, 0}, {2, 2}, nullptr);
  QuadRenderer& culled = AddQuad("Culled", {5, 0, 0}, {2, 2}, material);
  culled.GetGameObject().SetLayer(8);
  camera->cullingMask = ~(1u << 8);
  AddQuad("Behind the camera", {-8, 0, -20}, {2, 2}, material);
  // A turned quad seen edge on covers nothing.
  QuadRenderer& edgeOn = AddQuad("Edge on", {8, 3, 0}, {2, 2}, material);
  edgeOn.GetTransform().SetEulerAngles({0, 90, 0});

  for (const Vector2 p : {Vector2{50, 50}, Vector2{100, 50}, Vector2{150, 50}, Vector2{20, 50}, Vector2{180, 80}})
    EXPECT_TRUE(Near(Pixel(static_cast<int>(p.x), static_cast<int>(p.y)), {0, 0, 0, 255})) << p.x << ", " << p.y;
}

TEST_F(QuadRendererTest, APerspectiveCameraDrawsASheetOneUnitBeforeItOverTheWholeScreen) {
  camera->orthographic = false;
  camera->fieldOfView = 60;
  auto material = std::make_shared<Material>();
  material->SetColor({0, 1, 0, 1});
  // At one unit the view is 2 tan 30° high and twice as wide: a sheet of 2.4 x 1.2 covers it.
  AddQuad("Sheet", {0, 0, -9}, {2.4f, 1.2f}, material);
  for (const Vector2 p : {Vector2{0, 0}, Vector2{199, 99}, Vector2{100, 50}})
    EXPECT_TRUE(Near(Pixel(static_cast<int>(p.x), static_cast<int>(p.y)), {0, 255, 0, 255}));
}

// Under perspective a tilted quad's far half covers fewer pixels than its near half: the
// point on the quad is found per pixel, not interpolated across the screen.
TEST_F(QuadRendererTest, ATiltedQuadUnderPerspectiveIsSampledAtItsTruePoint) {
  camera->orthographic = false;
  camera->fieldOfView = 60;
  // u in red: 0 on the left edge, 1 on the right.
  world().Get<ShaderLibrary>().Register("Test/U", {}, [](const Material&) {
    return PixelShader([](Vector2 uv) { return Color{uv.x, 0, 0, 1}; });
  });
  auto material = std::make_shared<Material>(world().Get<ShaderLibrary>().Find("Test/U"));
  // 6 units wide, turned about y so its left edge lies farther from the camera.
  QuadRenderer& quad = AddQuad("Tilted", {0, 0, 0}, {6, 2}, material);
  quad.GetTransform().SetEulerAngles({0, 40, 0});
  Compositor& compositor = world().Get<Compositor>();
  compositor.Compose();
  const Texture& frame = compositor.Frame();
  // The quad's middle (u = 0.5) lies at its centre, which projects to the screen's centre column.
  const Vector3 centre = camera->WorldToScreenPoint(quad.GetTransform().Position());
  const Color32 middle = frame.GetPixel(static_cast<int>(centre.x), 50);
  EXPECT_NEAR(middle.r, 128, 4);
  // Left and right of the centre column the far half is squeezed: equal screen steps cover more
  // of u on the far (left) side. Both points lie well inside the quad.
  const int left = frame.GetPixel(static_cast<int>(centre.x) - 12, 50).r;
  const int right = frame.GetPixel(static_cast<int>(centre.x) + 12, 50).r;
  EXPECT_GT(left, 0);
  EXPECT_LT(right, 255);
  EXPECT_GT(middle.r - left, right - middle.r + 4);
}

}  // namespace
}  // namespace quillow::testing

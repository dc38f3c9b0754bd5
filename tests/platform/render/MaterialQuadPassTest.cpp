#include "platform/render/MaterialQuadPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <glm/mat3x3.hpp>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Compositor.h"
#include "platform/render/Material.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/TextureSampler.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {
namespace {

// A 200 x 100 screen under an orthographic camera of half height 5 looking at +z: ten pixels a
// unit, the world origin at pixel (100, 50), a black background.
class MaterialQuadPassTest : public WorldFixture {
 protected:
  MaterialQuadPassTest() {
    WorldConfig config = DefaultConfig();
    config.device.screenWidth = 200;
    config.device.screenHeight = 100;
    NewWorld(config);
    GameObject& eye = world().CreateObject("Main Camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    auto& camera = eye.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5;
    camera.backgroundColor = {0, 0, 0, 1};
  }
};

// The pass keeps a row's walk of u or v for the next row when it starts alike, and works out
// the covered runs from both: on a turned quad neither shortcut may drop, add or misplace a
// pixel. Every pixel is checked against its own point on the quad, worked out here directly.
TEST_F(MaterialQuadPassTest, ATurnedQuadColoursExactlyThePixelsItCoversFromTheirOwnPoints) {
  world().Get<ShaderLibrary>().Register("Test/UV", {}, [](const Material&) {
    return PixelShader([](Vector2 uv) { return Color{uv.x, uv.y, 0, 1}; });
  });
  for (const float turn : {0.0f, 30.0f, -65.0f}) {
    SCOPED_TRACE(turn);
    GameObject& object = world().CreateObject("Sheet");
    object.GetTransform().SetEulerAngles({0, 0, turn});
    auto& quad = object.AddComponent<QuadRenderer>();
    quad.size = {6, 4};
    quad.SetMaterial(std::make_shared<Material>(world().Get<ShaderLibrary>().Find("Test/UV")));
    Compositor& compositor = world().Get<Compositor>();
    compositor.Compose();
    const Texture& frame = compositor.Frame();

    const Matrix4 toLocal = glm::inverse(object.GetTransform().LocalToWorldMatrix());
    int covered = 0, mismatched = 0;
    for (int py = 0; py < 100; ++py)
      for (int px = 0; px < 200; ++px) {
        const Vector3 local(toLocal * Vector4((px + 0.5f - 100) / 10, (py + 0.5f - 50) / 10, 0, 1));
        const double u = local.x / 6.0 + 0.5, v = local.y / 4.0 + 0.5;
        const double margin = std::min({u, 1 - u, v, 1 - v});
        if (std::abs(margin) < 1e-3) continue;  // on an edge: either answer is fair
        const Color32 got = frame.GetPixel(px, py);
        if (margin > 0) {
          ++covered;
          const int r = static_cast<int>(std::lround(u * 255)), g = static_cast<int>(std::lround(v * 255));
          mismatched += std::abs(got.r - r) > 1 || std::abs(got.g - g) > 1 || got.b != 0;
        } else {
          mismatched += !(got == Color32{0, 0, 0, 255});
        }
      }
    EXPECT_GT(covered, 2000);
    EXPECT_EQ(mismatched, 0);
    object.SetActive(false);
  }
}

// A plain textured material on an upright quad shares the sampling work between pixels of a
// row and between rows; each pixel must still come out as the sampler makes it at its own
// point: compared with a program that samples pixel by pixel, the same for every texel.
TEST_F(MaterialQuadPassTest, AnUprightTexturedQuadShadesEachPixelAsTheSamplerDoes) {
  auto texture = std::make_shared<Texture>(7, 5, false);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      texture->SetPixel(x, y,
                        {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60),
                         static_cast<std::uint8_t>(255 - x * y * 7), static_cast<std::uint8_t>(60 + x * 25 + y * 8)});
  texture->Apply();
  world().Get<ShaderLibrary>().Register("Test/SampledPixelByPixel", {}, [](const Material& material) {
    const std::shared_ptr<Texture> picture = material.MainTexture();
    const Color tint = material.GetColor();
    return PixelShader([picture, sampler = TextureSampler(picture.get()), tint](Vector2 uv) {
      const Color c = sampler.Sample(uv);
      return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    });
  });
  struct Case {
    const char* what;
    Vector2 size;
    Vector3 position;
    TextureWrapMode wrap;
    Color tint;
  };
  const Case cases[] = {
      {"enlarged, clamped", {6, 4}, {0.33f, -0.21f, 0}, TextureWrapMode::Clamp, {1, 1, 1, 1}},
      {"enlarged, repeating, tinted", {13, 7}, {-2.05f, 1.5f, 0}, TextureWrapMode::Repeat, {0.8f, 0.3f, 1, 0.6f}},
      {"smaller than the picture", {0.43f, 0.3f}, {1, 1, 0}, TextureWrapMode::Clamp, {1, 1, 1, 1}},
      {"past the frame's edges", {30, 14}, {3, 2, 0}, TextureWrapMode::Repeat, {1, 1, 1, 0.9f}},
  };
  Compositor& compositor = world().Get<Compositor>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    texture->SetWrapMode(c.wrap);
    GameObject& object = world().CreateObject("Sheet");
    object.GetTransform().SetPosition(c.position);
    auto& quad = object.AddComponent<QuadRenderer>();
    quad.size = c.size;
    auto material = std::make_shared<Material>();
    material->SetMainTexture(texture);
    material->SetColor(c.tint);
    quad.SetMaterial(material);
    compositor.Compose();
    const std::vector<Color32> shared = compositor.Frame().GetPixels32();
    auto byPixel = std::make_shared<Material>(world().Get<ShaderLibrary>().Find("Test/SampledPixelByPixel"));
    byPixel->SetMainTexture(texture);
    byPixel->SetColor(c.tint);
    quad.SetMaterial(byPixel);
    compositor.Compose();
    const std::vector<Color32> alone = compositor.Frame().GetPixels32();
    int differ = 0, drawn = 0;
    for (std::size_t i = 0; i < shared.size(); ++i) {
      if (shared[i].r != alone[i].r || shared[i].g != alone[i].g || shared[i].b != alone[i].b) ++differ;
      if (alone[i].r != 0 || alone[i].g != 0 || alone[i].b != 0) ++drawn;
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(drawn, 0);
    object.SetActive(false);
  }
}

// Where a pixel's four texels are one colour, the shared path lays that colour's bytes without
// working out the weights: a fog of one colour with clear holes, and colours whose tinted value
// sits right on a rounding boundary (a half of 1/255, where the weights could tip the byte
// either way), must still come out as the sampler makes them pixel by pixel, painted afresh
// and laid from kept samples alike.
TEST_F(MaterialQuadPassTest, AnUprightQuadOfEvenColoursShadesEachPixelAsTheSamplerDoes) {
  auto texture = std::make_shared<Texture>(16, 12, false);
  const Color32 fog{13, 15, 26, 235}, edge{1, 3, 255, 1}, clear{0, 0, 0, 0}, tinted{200, 0, 9, 0};
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool hole = (x - 5) * (x - 5) + (y - 6) * (y - 6) < 10;
      texture->SetPixel(x, y,
                        hole                ? clear
                        : x >= 12           ? (y < 6 ? edge : tinted)
                        : x == 11 && y == 2 ? Color32{90, 80, 70, 60}
                                            : fog);
    }
  texture->Apply();
  texture->SetWrapMode(TextureWrapMode::Clamp);
  world().Get<ShaderLibrary>().Register("Test/EvenPixelByPixel", {}, [](const Material& material) {
    const std::shared_ptr<Texture> picture = material.MainTexture();
    const Color tint = material.GetColor();
    return PixelShader([picture, sampler = TextureSampler(picture.get()), tint](Vector2 uv) {
      const Color c = sampler.Sample(uv);
      return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    });
  });
  // 0.5 puts a texel of 1 at 0.5 + 0.5: the weights decide; 1.0 / 3 and 0.7 land in between.
  const Color tints[] = {{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, {1.0f / 3, 0.7f, 0.5f, 0.9f}};
  Compositor& compositor = world().Get<Compositor>();
  GameObject& object = world().CreateObject("Fog");
  object.GetTransform().SetPosition({0.27f, -0.13f, 0});
  auto& quad = object.AddComponent<QuadRenderer>();
  quad.size = {21, 11};
  for (const Color& tint : tints) {
    SCOPED_TRACE(tint.r);
    auto byPixel = std::make_shared<Material>(world().Get<ShaderLibrary>().Find("Test/EvenPixelByPixel"));
    byPixel->SetMainTexture(texture);
    byPixel->SetColor(tint);
    quad.SetMaterial(byPixel);
    compositor.SetKeepsDraws(false);
    compositor.Compose();
    const std::vector<Color32> alone = compositor.Frame().GetPixels32();
    auto material = std::make_shared<Material>();
    material->SetMainTexture(texture);
    material->SetColor(tint);
    quad.SetMaterial(material);
    for (const bool keep : {false, true, true, true, true, true}) {
      compositor.SetKeepsDraws(keep);
      compositor.Compose();
      const std::vector<Color32> shared = compositor.Frame().GetPixels32();
      int differ = 0;
      for (std::size_t i = 0; i < shared.size(); ++i) differ += !(shared[i] == alone[i]);
      EXPECT_EQ(differ, 0) << (keep ? "kept" : "afresh");
    }
  }
}

// A material with neither program nor texture (a glow over the screen) is one colour over the
// pixels it covers, blended as one: over a picture of every shade, placed on, inside and past
// the frame's edges, upright and turned, it must cover and blend exactly the pixels a program of
// that one colour does.
TEST_F(MaterialQuadPassTest, AQuadOfOneColourCoversAndBlendsAsAProgramOfThatColourDoes) {
  auto picture = std::make_shared<Texture>(23, 17, false);
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 23; ++x)
      picture->SetPixel(x, y,
                        {static_cast<std::uint8_t>(x * 11), static_cast<std::uint8_t>(y * 15),
                         static_cast<std::uint8_t>((x * y * 13) % 256), static_cast<std::uint8_t>(40 + x * 9)});
  picture->Apply();
  picture->SetFilterMode(FilterMode::Point);
  GameObject& under = world().CreateObject("Under");
  auto& underQuad = under.AddComponent<QuadRenderer>();
  underQuad.size = {20, 10};
  auto underMaterial = std::make_shared<Material>();
  underMaterial->SetMainTexture(picture);
  underQuad.SetMaterial(underMaterial);
  world().Get<ShaderLibrary>().Register("Test/OneColour", {}, [](const Material& material) {
    const Color tint = material.GetColor();
    return PixelShader([tint](Vector2) { return tint; });
  });
  struct Case {
    const char* what;
    Vector2 size;
    Vector3 position;
    float turn;  // degrees about the view axis
    Color tint;
  };
  const Case cases[] = {
      {"over the whole frame", {20.5f, 10.5f}, {0, 0, -1}, 0, {0.75f, 0.85f, 1, 0.3f}},
      {"exactly the frame", {20, 10}, {0, 0, -1}, 0, {0.2f, 0.5f, 0.9f, 0.6f}},
      {"inside, edges between pixel centres", {7.33f, 3.17f}, {1.04f, -0.52f, -1}, 0, {1, 0.1f, 0.4f, 0.5f}},
      {"past the left and lower edges", {9, 6}, {-7.5f, -3.2f, -1}, 0, {0.3f, 0.3f, 0.3f, 0.9f}},
      {"opaque", {5.5f, 2.5f}, {2, 1, -1}, 0, {0.6f, 0.2f, 0.1f, 1}},
      {"faint, a byte of alpha", {20.5f, 10.5f}, {0, 0, -1}, 0, {1, 1, 1, 0.003f}},
      {"fainter than a byte", {20.5f, 10.5f}, {0, 0, -1}, 0, {1, 1, 1, 0.001f}},
      {"turned", {8, 5}, {0.5f, 0.25f, -1}, 30, {0.9f, 0.8f, 0.2f, 0.45f}},
      {"turned past the edges", {30, 12}, {1, 0, -1}, -12, {0.1f, 0.9f, 0.7f, 0.7f}},
  };
  Compositor& compositor = world().Get<Compositor>();
  compositor.SetKeepsDraws(false);
  compositor.Compose();
  const std::vector<Color32> bare = compositor.Frame().GetPixels32();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& object = world().CreateObject("Glow");
    object.GetTransform().SetPosition(c.position);
    object.GetTransform().SetEulerAngles({0, 0, c.turn});
    auto& quad = object.AddComponent<QuadRenderer>();
    quad.size = c.size;
    quad.SetSortingOrder(1);
    auto byProgram = std::make_shared<Material>(world().Get<ShaderLibrary>().Find("Test/OneColour"));
    byProgram->SetColor(c.tint);
    quad.SetMaterial(byProgram);
    compositor.Compose();
    const std::vector<Color32> expected = compositor.Frame().GetPixels32();
    auto flat = std::make_shared<Material>();
    flat->SetColor(c.tint);
    quad.SetMaterial(flat);
    compositor.Compose();
    const std::vector<Color32> actual = compositor.Frame().GetPixels32();
    int differ = 0, glowing = 0;
    for (std::size_t i = 0; i < actual.size(); ++i) {
      differ += !(actual[i] == expected[i]);
      glowing += !(expected[i] == bare[i]);
    }
    EXPECT_EQ(differ, 0);
    // Every case but the faintest shows.
    EXPECT_EQ(glowing > 0, c.tint.a * 255 >= 0.5f);
    object.SetActive(false);
  }
}

// The shared path sees where a texel row is one colour but for a stretch (a fog around its
// clearing) and lays the rest as that colour without reading its texels, and where two rows are
// one colour throughout it lays whole runs. Rows wholly of one colour next to rows of another,
// rows with a clearing, with a lone texel of another colour at the first or the last column
// read, and a row of the fog colour but for its last texel, under clamping and repeating, on
// quads enlarged, shrunk, mirrored and past the frame's edges: every pixel as the sampler makes
// it pixel by pixel.
TEST_F(MaterialQuadPassTest, AnUprightFogWithAClearingShadesEachPixelAsTheSamplerDoes) {
  const Color32 fog{10, 12, 23, 237}, other{40, 30, 20, 200}, clear{0, 0, 0, 0}, odd{90, 80, 70, 60};
  auto texture = std::make_shared<Texture>(24, 20, false);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 24; ++x) {
      Color32 c = y < 3 ? other : fog;                                // rows 0..2 wholly another colour
      if ((x - 12) * (x - 12) + (y - 10) * (y - 10) < 20) c = clear;  // the clearing
      if (y == 5 && x == 0) c = odd;                                  // the first column read
      if (y == 15 && x == 23) c = odd;                                // the last one
      if (y == 17 && x == 22) c = other;                              // next to the last
      texture->SetPixel(x, y, c);
    }
  texture->Apply();
  world().Get<ShaderLibrary>().Register("Test/FogPixelByPixel", {}, [](const Material& material) {
    const std::shared_ptr<Texture> picture = material.MainTexture();
    const Color tint = material.GetColor();
    return PixelShader([picture, sampler = TextureSampler(picture.get()), tint](Vector2 uv) {
      const Color c = sampler.Sample(uv);
      return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    });
  });
  struct Case {
    const char* what;
    Vector2 size;
    Vector3 position;
    TextureWrapMode wrap;
    Color tint;
  };
  const Case cases[] = {
      {"enlarged over the frame, clamped", {21, 11}, {0.27f, -0.13f, 0}, TextureWrapMode::Clamp, {1, 1, 1, 1}},
      {"inside the frame, clamped", {9.3f, 7.1f}, {-1.4f, 0.6f, 0}, TextureWrapMode::Clamp, {1, 1, 1, 1}},
      {"past the edges, repeating", {31, 17}, {2.6f, 1.1f, 0}, TextureWrapMode::Repeat, {0.9f, 1, 0.8f, 0.7f}},
      {"mirrored", {-12, 9}, {0.4f, 0.2f, 0}, TextureWrapMode::Clamp, {1, 1, 1, 1}},
      {"shrunk", {1.7f, 1.3f}, {3, -2, 0}, TextureWrapMode::Repeat, {1, 1, 1, 1}},
      {"on rounding boundaries", {21, 11}, {0.27f, -0.13f, 0}, TextureWrapMode::Clamp, {0.5f, 0.5f, 0.5f, 0.5f}},
  };
  Compositor& compositor = world().Get<Compositor>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    texture->SetWrapMode(c.wrap);
    GameObject& object = world().CreateObject("Fog");
    object.GetTransform().SetPosition(c.position);
    auto& quad = object.AddComponent<QuadRenderer>();
    quad.size = c.size;
    auto byPixel = std::make_shared<Material>(world().Get<ShaderLibrary>().Find("Test/FogPixelByPixel"));
    byPixel->SetMainTexture(texture);
    byPixel->SetColor(c.tint);
    quad.SetMaterial(byPixel);
    compositor.SetKeepsDraws(false);
    compositor.Compose();
    const std::vector<Color32> alone = compositor.Frame().GetPixels32();
    auto material = std::make_shared<Material>();
    material->SetMainTexture(texture);
    material->SetColor(c.tint);
    quad.SetMaterial(material);
    for (const bool keep : {false, true, true, true, true}) {
      compositor.SetKeepsDraws(keep);
      compositor.Compose();
      const std::vector<Color32> shared = compositor.Frame().GetPixels32();
      int differ = 0, fogged = 0;
      for (std::size_t i = 0; i < shared.size(); ++i) {
        differ += !(shared[i] == alone[i]);
        fogged += !(alone[i] == Color32{0, 0, 0, 255});
      }
      EXPECT_EQ(differ, 0) << (keep ? "kept" : "afresh");
      EXPECT_GT(fogged, 0);
    }
    object.SetActive(false);
  }
}

// A plain textured sheet that stays put is kept by the compositor like a sprite: frame after
// frame, and after its texture is refreshed with the same pixels or with new ones, the frames
// are those painted afresh.
TEST_F(MaterialQuadPassTest, AKeptTexturedSheetMakesTheFramesPaintedAfresh) {
  auto texture = std::make_shared<Texture>(9, 6, false);
  const auto paint = [&](int seed) {
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 9; ++x)
        texture->SetPixel(x, y,
                          {static_cast<std::uint8_t>(x * 30 + seed), static_cast<std::uint8_t>(y * 40),
                           static_cast<std::uint8_t>(seed * 3), static_cast<std::uint8_t>(x < 2 ? 0 : 90 + x * 15)});
    texture->Apply();
  };
  paint(0);
  GameObject& object = world().CreateObject("Sheet");
  object.GetTransform().SetPosition({0.4f, -0.3f, 0});
  auto& quad = object.AddComponent<QuadRenderer>();
  quad.size = {14, 8};
  auto material = std::make_shared<Material>();
  material->SetMainTexture(texture);
  material->SetColor({0.9f, 1, 0.8f, 0.85f});
  quad.SetMaterial(material);
  Compositor& compositor = world().Get<Compositor>();
  const auto frameNow = [&](bool keep) {
    compositor.SetKeepsDraws(keep);
    compositor.Compose();
    return compositor.Frame().GetPixels32();
  };
  const auto same = [](const std::vector<Color32>& a, const std::vector<Color32>& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b || a[i].a != b[i].a) return false;
    return a.size() == b.size();
  };
  const std::vector<Color32> afresh = frameNow(false);
  compositor.SetKeepsDraws(true);
  // Painted until it has stood still long enough, then recorded and laid, then laid.
  for (int frame = 0; frame <= DrawCache::STILL_FRAMES; ++frame)
    EXPECT_TRUE(same(frameNow(true), afresh)) << "frame " << frame;
  EXPECT_EQ(compositor.KeptDraws().DrawsLaid(), 2);
  paint(0);  // the same pixels again: still kept
  EXPECT_TRUE(same(frameNow(true), afresh));
  EXPECT_EQ(compositor.KeptDraws().DrawsLaid(), 3);
  paint(7);  // new pixels: painted afresh, not laid from the old ones
  const std::vector<Color32> changed = frameNow(true);
  EXPECT_FALSE(same(changed, afresh));
  EXPECT_EQ(compositor.KeptDraws().DrawsLaid(), 3);
  EXPECT_TRUE(same(frameNow(true), changed));
  EXPECT_TRUE(same(frameNow(true), changed));
  EXPECT_TRUE(same(frameNow(false), changed));
}

// A program whose colours follow from its material is kept like a sprite while the material's
// values and pictures stay; a number set or a picture uploaded anew is drawn afresh. A program
// that does not say so is never kept.
TEST_F(MaterialQuadPassTest, AKeptProgramFollowsItsMaterialsValuesAndPictures) {
  auto picture = std::make_shared<Texture>(4, 4, false);
  picture->Apply();
  std::shared_ptr<Shader> shader =
      world().Get<ShaderLibrary>().Register("Test/Banded", {"_Band"}, [](const Material& m) {
        const float band = m.GetFloat("_Band");
        const Color32 texel = TextureSampler(m.MainTexture().get()).PointTexel({0, 0});
        return PixelShader([band, texel](Vector2 uv) {
          return Color{uv.x < band ? 0.9f : 0.2f, uv.y, texel.r / 255.0f, 0.7f};
        });
      });
  GameObject& object = world().CreateObject("Sheet");
  auto& quad = object.AddComponent<QuadRenderer>();
  quad.size = {12, 7};
  auto material = std::make_shared<Material>(shader);
  material->SetMainTexture(picture);
  material->SetFloat("_Band", 0.3f);
  quad.SetMaterial(material);
  Compositor& compositor = world().Get<Compositor>();
  const auto frameNow = [&] {
    compositor.Compose();
    return compositor.Frame().GetPixels32();
  };
  const auto afresh = [&] {
    compositor.SetKeepsDraws(false);
    auto pixels = frameNow();
    compositor.SetKeepsDraws(true);
    return pixels;
  };
  const auto same = [](const std::vector<Color32>& a, const std::vector<Color32>& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b || a[i].a != b[i].a) return false;
    return a.size() == b.size();
  };

  for (int frame = 0; frame < 3; ++frame) frameNow();
  EXPECT_EQ(compositor.KeptDraws().DrawsLaid(), 0) << "a program that may follow anything is drawn afresh";

  // Recorded the first time it is drawn: a material's values change now and then, not with motion.
  shader->SetColoursFollowMaterial(true);
  std::vector<Color32> expected = afresh();
  for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(same(frameNow(), expected));
  EXPECT_EQ(compositor.KeptDraws().DrawsLaid(), 3);
  material->SetFloat("_Band", 0.6f);
  const std::vector<Color32> banded = frameNow();
  EXPECT_FALSE(same(banded, expected));
  EXPECT_TRUE(same(banded, afresh()));
  picture->SetPixel(0, 0, {200, 0, 0, 255});
  picture->Apply();
  expected = afresh();
  for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(same(frameNow(), expected));
  EXPECT_EQ(compositor.KeptDraws().DrawsLaid(), 3);
  const std::vector<Color32> before = frameNow();
  picture->SetPixel(0, 0, {10, 0, 0, 255});
  picture->Apply();
  EXPECT_FALSE(same(frameNow(), before));
  EXPECT_EQ(compositor.KeptDraws().DrawsLaid(), 5);
  // How the texture is read is part of what the colours follow.
  picture->SetWrapMode(TextureWrapMode::Clamp);
  frameNow();
  EXPECT_EQ(compositor.KeptDraws().DrawsLaid(), 6);
  frameNow();
  EXPECT_EQ(compositor.KeptDraws().DrawsLaid(), 7);
}

// A kept program that reads its picture past the edges: changing how the picture is read (wrap
// mode, then filter mode) renews the kept drawing, and the composed frame is the one a fresh
// paint gives, not the old one.
TEST_F(MaterialQuadPassTest, AKeptDrawingIsRenewedWhenItsPictureIsReadDifferently) {
  auto picture = std::make_shared<Texture>(4, 4, false);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      picture->SetPixel(x, y, Color32{static_cast<std::uint8_t>(60 * x), static_cast<std::uint8_t>(60 * y), 90, 255});
  picture->SetWrapMode(TextureWrapMode::Repeat);
  picture->SetFilterMode(FilterMode::Bilinear);
  picture->Apply();
  std::shared_ptr<Shader> shader = world().Get<ShaderLibrary>().Register("Test/Tiled", {}, [](const Material& m) {
    const TextureSampler sampler(m.MainTexture().get());  // with the picture's own modes
    return PixelShader([sampler](Vector2 uv) { return sampler.Sample({uv.x * 3 - 1, uv.y * 3 - 1}); });
  });
  shader->SetColoursFollowMaterial(true);
  GameObject& object = world().CreateObject("Sheet");
  auto& quad = object.AddComponent<QuadRenderer>();
  quad.size = {12, 7};
  auto material = std::make_shared<Material>(shader);
  material->SetMainTexture(picture);
  quad.SetMaterial(material);
  Compositor& compositor = world().Get<Compositor>();
  const auto frameNow = [&] {
    compositor.Compose();
    return compositor.Frame().GetPixels32();
  };
  const auto afresh = [&] {
    compositor.SetKeepsDraws(false);
    auto pixels = frameNow();
    compositor.SetKeepsDraws(true);
    return pixels;
  };
  const auto same = [](const std::vector<Color32>& a, const std::vector<Color32>& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b || a[i].a != b[i].a) return false;
    return a.size() == b.size();
  };

  for (int frame = 0; frame < 3; ++frame) frameNow();
  const std::vector<Color32> repeated = frameNow();
  ASSERT_GT(compositor.KeptDraws().DrawsLaid(), 0) << "kept while nothing changes";
  ASSERT_TRUE(same(repeated, afresh()));

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"clamped instead of repeated", [&] { picture->SetWrapMode(TextureWrapMode::Clamp); }},
      {"point instead of bilinear", [&] { picture->SetFilterMode(FilterMode::Point); }},
      {"repeated again", [&] { picture->SetWrapMode(TextureWrapMode::Repeat); }},
  };
  std::vector<Color32> before = repeated;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    const std::vector<Color32> now = frameNow();
    EXPECT_FALSE(same(now, before)) << "the picture reads differently";
    EXPECT_TRUE(same(now, afresh())) << "what a fresh paint gives";
    EXPECT_TRUE(same(frameNow(), now)) << "and kept as that";
    before = now;
  }
}

// A shader that answers runs: bands across u, the even ones one colour along a level row (a
// fill), the odd ones a gradient of each pixel's own bytes, alpha 0 and 255 among them. It keeps
// what a span's u values decide (where the bands change) under the pass's key of those values
// and trusts the key alone, so a key that the pass reused for other u values would show.
struct BandedRuns {
  static int Band(float u) { return static_cast<int>(std::floor(u * 5)); }
  static Color Even(int band, float v) { return {band * 0.2f, v, 0.5f, band == 0 ? 0.0f : band == 2 ? 1.0f : 0.45f}; }
  static Color Odd(Vector2 uv) { return {uv.x, 1 - uv.y, uv.x * uv.y, 0.3f + 0.5f * uv.x}; }
  static Color At(Vector2 uv) {
    const int band = Band(uv.x);
    return band % 2 == 0 ? Even(band, uv.y) : Odd(uv);
  }

  void Shade(const SpanPoints& points, ShadedRuns& out) {
    if (points.uKey == 0 || points.uKey != key) {
      key = points.uKey;
      bands.clear();
      for (std::size_t i = 0; i < points.size(); ++i) {
        const int band = Band(points.uv[i].x);
        if (bands.empty() || bands.back().band != band) bands.push_back({band, 0});
        ++bands.back().count;
      }
    }
    std::size_t i = 0;
    for (const Stretch& stretch : bands) {
      if (stretch.band % 2 == 0 && points.level) {
        out.Fill(stretch.count, ShadedBytes(Even(stretch.band, points.v)));
      } else {
        const std::span<Color32> bytes = out.Own(stretch.count);
        for (std::size_t k = 0; k < stretch.count; ++k) bytes[k] = ShadedBytes(At(points.At(i + k)));
      }
      i += stretch.count;
    }
  }

  struct Stretch {
    int band;
    std::size_t count;
  };
  std::uint64_t key = 0;
  std::vector<Stretch> bands;
};

// Laid from its runs, a sheet must leave exactly the bytes its per-pixel colours blend as, over a
// frame of every kind of pixel: the pass's spans clipped at each edge of the screen, rows whose v
// is one value, rows where v moves (turned, sheared: every row's u the same while the covered
// runs differ), perspective.
TEST_F(MaterialQuadPassTest, ARunShaderLaysExactlyTheBytesOfItsPerPixelColours) {
  constexpr int W = 203, H = 117;
  const auto under = [] {
    Texture frame(W, H, false);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        frame.SetPixel(x, y,
                       Color32{static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>(y * 3),
                               static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>((x * 13 + y * 7) % 256)});
    return frame;
  };
  struct Placement {
    const char* what;
    glm::mat3 unitToScreen;
  };
  const float w = W, h = H;
  const Placement placements[] = {
      {"the whole screen", {{w, 0, 0}, {0, h, 0}, {0, 0, 1}}},
      {"past every edge", {{w * 1.4f, 0, 0}, {0, h * 1.3f, 0}, {-w * 0.2f, -h * 0.15f, 1}}},
      {"past the left and the top", {{w * 0.7f, 0, 0}, {0, h * 0.8f, 0}, {-w * 0.3f, h * 0.4f, 1}}},
      {"past the right and the bottom", {{w * 0.7f, 0, 0}, {0, h * 0.8f, 0}, {w * 0.6f, -h * 0.3f, 1}}},
      {"a sliver at fractions of a pixel", {{40.3f, 0, 0}, {0, 1.7f, 0}, {80.45f, 60.55f, 1}}},
      {"mirrored in u", {{-w * 0.9f, 0, 0}, {0, h * 0.9f, 0}, {w * 0.95f, 3, 1}}},
      {"turned", {{w * 0.8f, 20, 0}, {-15, h * 0.8f, 0}, {20, 5, 1}}},
      {"sheared", {{w * 0.8f, 25, 0}, {0, h * 0.6f, 0}, {10, 5, 1}}},
      {"in perspective", {{w * 0.7f, 0, 0.5f}, {0, h * 0.7f, 0.2f}, {5, 5, 1}}},
  };
  for (const Placement& placement : placements) {
    SCOPED_TRACE(placement.what);
    BandedRuns banded;
    Texture perPixel = under(), runs = under();
    MaterialQuadPass::ShadeQuad(perPixel, placement.unitToScreen, PixelShader(&BandedRuns::At));
    MaterialQuadPass::ShadeQuad(runs, placement.unitToScreen,
                                RunShader([&banded](const SpanPoints& p, ShadedRuns& out) { banded.Shade(p, out); }));
    const std::vector<Color32> expected = perPixel.GetPixels32(), got = runs.GetPixels32(),
                               before = under().GetPixels32();
    std::size_t differing = 0, changed = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
      differing += !(got[i] == expected[i]);
      changed += !(expected[i] == before[i]);
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(changed, 20u);
  }
}

// A shader that answers runs is laid from them in every frame, never recorded, even when its
// colours follow from its material: frames of a changing material come out as the per-pixel
// form paints them.
TEST_F(MaterialQuadPassTest, AShaderThatAnswersRunsIsLaidFromThemInEveryFrame) {
  auto banded = std::make_shared<BandedRuns>();
  std::shared_ptr<Shader> shader = world().Get<ShaderLibrary>().Register(
      "Test/BandedRuns", {"_Shift"}, SpanShaderProgram([banded](const Material& m) {
        const float shift = m.GetFloat("_Shift");
        banded->key = 0;
        return PreparedShader{[shift](Vector2 uv) {
                                return BandedRuns::At({uv.x + shift, uv.y});
                              },
                              {},
                              [banded, shift](const SpanPoints& points, ShadedRuns& out) {
                                if (shift == 0) return banded->Shade(points, out);
                                const std::span<Color32> bytes = out.Own(points.size());
                                for (std::size_t i = 0; i < points.size(); ++i) {
                                  const Vector2 uv = points.At(i);
                                  bytes[i] = ShadedBytes(BandedRuns::At({uv.x + shift, uv.y}));
                                }
                              }};
      }));
  shader->SetColoursFollowMaterial(true);
  shader->SetAnswersRuns(true);
  const auto perPixel = std::make_shared<Shader>("Test/BandedPerPixel", shader->Properties(),
                                                 [shader](const Material& m) { return shader->Prepare(m); });
  GameObject& object = world().CreateObject("Sheet");
  object.GetTransform().SetPosition({0.35f, -0.2f, 0});
  auto& quad = object.AddComponent<QuadRenderer>();
  quad.size = {23, 8};  // past the left and right edges
  auto material = std::make_shared<Material>(shader);
  quad.SetMaterial(material);
  Compositor& compositor = world().Get<Compositor>();
  const auto frameWith = [&](const std::shared_ptr<Shader>& drawnWith) {
    material->SetShader(drawnWith);
    compositor.Compose();
    return compositor.Frame().GetPixels32();
  };
  for (const float shift : {0.0f, 0.0f, 0.0f, 0.13f, 0.13f, 0.0f}) {
    SCOPED_TRACE(shift);
    material->SetFloat("_Shift", shift);
    const std::vector<Color32> runs = frameWith(shader), pixels = frameWith(perPixel);
    EXPECT_TRUE(runs == pixels);
  }
  EXPECT_EQ(compositor.KeptDraws().DrawsLaid(), 0);
}

}  // namespace
}  // namespace quillow::testing

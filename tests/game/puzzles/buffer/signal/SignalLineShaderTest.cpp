#include "game/puzzles/buffer/signal/SignalLineShader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>

#include "game/puzzles/buffer/signal/CrackleC.h"
#include "game/rooms/SignalDemoScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Compositor.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialQuadPass.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {
namespace {

// The signal room on a 1280 x 720 screen, run until the line shows after a few refreshes of the
// cells, so specks, cells of every kind and the line are all on the sheet.
class SignalLineShaderTest : public WorldFixture {
 protected:
  SignalLineShaderTest() {
    WorldConfig config = DefaultConfig();
    config.device.screenWidth = 1280;
    config.device.screenHeight = 720;
    NewWorld(config);
    LoadScene(SignalDemoScene::SCENE_NAME, [](World& w) { SignalDemoScene::Build(w); });
    crackle = world().FindObjectOfType<CrackleC>();
    for (int i = 0; i < 600 && !(LineShows() && i > 30); ++i) StepFrames(1);
  }

  bool LineShows() const {
    const auto& material = crackle->GetEffectMaterial();
    return material && material->GetFloat("_LinePos") >= 0;
  }

  std::vector<Color32> Compose() {
    Compositor& compositor = world().Get<Compositor>();
    compositor.Compose();
    return compositor.Frame().GetPixels32();
  }

  CrackleC* crackle = nullptr;
};

// The span form skips work it has already done (the walk over the cells, rows of the speck
// texture without a speck); whatever it skips, each pixel must come out as the per-pixel form
// colours it, on the upright sheet (every row alike in u) and on a turned one (u and v both move).
// So must the run form, which the room's sheet is drawn with.
TEST_F(SignalLineShaderTest, TheSpanFormDrawsTheSheetExactlyAsThePerPixelForm) {
  ASSERT_NE(crackle, nullptr);
  ASSERT_TRUE(LineShows());
  const std::shared_ptr<Material> material = crackle->GetEffectMaterial();
  const std::shared_ptr<Shader> signal = material->GetShader();
  ASSERT_NE(signal, nullptr);
  // The same program with only its per-pixel form, so the pass calls it pixel by pixel.
  const auto perPixel = std::make_shared<Shader>("Test/SignalPerPixel", signal->Properties(),
                                                 [signal](const Material& m) { return signal->Prepare(m); });
  // And with only its span form, which the pass then shades with.
  const auto spanOnly =
      std::make_shared<Shader>("Test/SignalSpans", signal->Properties(), SpanShaderProgram([signal](const Material& m) {
                                 return PreparedShader{{}, signal->PrepareSpan(m), {}};
                               }));
  ASSERT_TRUE(signal->AnswersRuns());

  for (const float turn : {0.0f, 7.0f}) {
    SCOPED_TRACE(turn);
    crackle->GetTransform().SetEulerAngles({0, 0, turn});
    material->SetShader(perPixel);
    const std::vector<Color32> pixels = Compose();
    for (const std::shared_ptr<Shader>& form : {signal, spanOnly}) {
      SCOPED_TRACE(form->Name());
      material->SetShader(form);
      const std::vector<Color32> drawn = Compose();
      ASSERT_EQ(drawn.size(), pixels.size());
      std::size_t differing = 0;
      for (std::size_t i = 0; i < drawn.size(); ++i) differing += !(drawn[i] == pixels[i]);
      EXPECT_EQ(differing, 0u);
    }
  }
  material->SetShader(signal);
}

// The run form answers the bytes of the per-pixel colours: a cell's wash as one run, broken
// where a speck shows. Laid over a frame of every kind of pixel, it must leave exactly the bytes
// the per-pixel form blends, for sheets of every placement (past each edge of the screen, at
// fractions of a pixel, mirrored, turned, sheared, in perspective) and every state of the sheet
// (line shown, hidden, at the edge; cells clear, opaque, mirrored; specks few, on the picture's
// edges, none, everywhere; more cells than the cell picture has).
class SignalRunsTest : public WorldFixture {
 protected:
  static constexpr int WIDTH = 257, HEIGHT = 143;

  enum class Specks { Few, OnTheEdges, None, Everywhere };
  struct State {
    const char* what;
    float sections;
    int cellSide;
    int speckSide;
    Specks specks;
    float linePos;
    Color lineColor;
    unsigned seed;
  };

  Material MakeSheet(const State& state) {
    Material material(SignalLineShader::Register(world()));
    unsigned random = state.seed;
    const auto next = [&random] {
      random = random * 1103515245u + 12345u;
      return static_cast<std::uint8_t>(random >> 16);
    };
    auto cells = std::make_shared<Texture>(state.cellSide, state.cellSide, false);
    cells->SetFilterMode(FilterMode::Point);
    for (int y = 0; y < state.cellSide; ++y)
      for (int x = 0; x < state.cellSide; ++x) {
        // Every mirroring, shifts anywhere, alphas 0 and 255 among the rest.
        const std::uint8_t alpha = (x + y) % 5 == 0 ? 0 : (x + y) % 5 == 1 ? 255 : next();
        cells->SetPixel(x, y,
                        Color32{static_cast<std::uint8_t>(x % 2 ? 255 : 0), static_cast<std::uint8_t>(y % 2 ? 255 : 0),
                                next(), alpha});
      }
    cells->Apply(false);
    const int side = state.speckSide;
    auto specks = std::make_shared<Texture>(side, side, false);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        bool shows = false;
        switch (state.specks) {
          case Specks::Few:
            shows = (x * 7 + y * 13) % 61 == 0;
            break;
          case Specks::OnTheEdges:
            shows = x == 0 || y == 0 || x == side - 1 || y == side - 1;
            break;
          case Specks::None:
            break;
          case Specks::Everywhere:
            shows = true;
            break;
        }
        specks->SetPixel(
            x, y,
            shows ? Color32{next(), next(), next(), static_cast<std::uint8_t>(next() | 1)} : Color32{255, 0, 255, 0});
      }
    specks->Apply(false);
    material.SetMainTexture(specks);
    material.SetTexture("_ModTex", cells);
    material.SetFloat("_Sections", state.sections);
    material.SetFloat("_LineWidth", 0.02f);
    material.SetFloat("_LinePos", state.linePos);
    material.SetColor("_LineCol", state.lineColor);
    return material;
  }

  // A frame of clear, opaque and half-covered pixels of many colours.
  static Texture Under() {
    Texture frame(WIDTH, HEIGHT, false);
    for (int y = 0; y < HEIGHT; ++y)
      for (int x = 0; x < WIDTH; ++x)
        frame.SetPixel(x, y,
                       Color32{static_cast<std::uint8_t>(x * 3), static_cast<std::uint8_t>(y * 5),
                               static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>((x * 7 + y * 11) % 256)});
    return frame;
  }
};

TEST_F(SignalRunsTest, TheRunFormLaysExactlyTheBytesOfThePerPixelForm) {
  const float w = WIDTH, h = HEIGHT;
  struct Placement {
    const char* what;
    glm::mat3 unitToScreen;  // columns: the u axis, the v axis, the lower-left corner
  };
  const float turn = 7.0f * 3.14159265f / 180.0f;
  const Placement placements[] = {
      {"the whole screen", {{w, 0, 0}, {0, h, 0}, {0, 0, 1}}},
      {"past every edge", {{w * 1.3f, 0, 0}, {0, h * 1.2f, 0}, {-w * 0.17f, -h * 0.11f, 1}}},
      {"past the left edge", {{w * 0.9f, 0, 0}, {0, h * 0.8f, 0}, {-w * 0.4f, 10.37f, 1}}},
      {"past the right edge", {{w * 0.9f, 0, 0}, {0, h * 0.8f, 0}, {w * 0.5f, 5.5f, 1}}},
      {"past the top", {{w * 0.6f, 0, 0}, {0, h * 0.9f, 0}, {20.25f, h * 0.6f, 1}}},
      {"past the bottom", {{w * 0.6f, 0, 0}, {0, h * 0.9f, 0}, {20.75f, -h * 0.5f, 1}}},
      {"a small one at fractions of a pixel", {{61.3f, 0, 0}, {0, 37.9f, 0}, {100.41f, 50.63f, 1}}},
      {"mirrored", {{-w, 0, 0}, {0, -h, 0}, {w, h, 1}}},
      {"turned",
       {{w * std::cos(turn), w * std::sin(turn), 0}, {-h * std::sin(turn), h * std::cos(turn), 0}, {15, -10, 1}}},
      {"sheared (v moves along a row)", {{w * 0.8f, 30, 0}, {0, h * 0.7f, 0}, {10, 5, 1}}},
      {"in perspective", {{w * 0.8f, 0, 0.4f}, {0, h * 0.8f, 0.1f}, {10, 5, 1}}},
  };
  const State states[] = {
      {"the room's kind, line shown", 4, 4, 32, Specks::Few, 0.5f, {1, 1, 1, 0.1f}, 1},
      {"line hidden", 4, 4, 32, Specks::Few, -1, {0.3f, 0.9f, 0.5f, 0.3f}, 2},
      {"line at the bottom edge, full alpha", 4, 4, 32, Specks::OnTheEdges, 0.005f, {0.2f, 0.4f, 1, 1}, 3},
      {"no specks", 4, 4, 16, Specks::None, 0.3f, {1, 0.5f, 0.2f, 0.2f}, 4},
      {"specks everywhere", 3, 3, 8, Specks::Everywhere, 0.7f, {1, 1, 1, 0.15f}, 5},
      {"speck texels smaller than pixels", 2, 2, 128, Specks::Few, 0.45f, {1, 1, 1, 0.1f}, 6},
      {"more cells than the cell picture", 5, 3, 32, Specks::OnTheEdges, 0.62f, {0.9f, 0.1f, 0.6f, 0.25f}, 7},
  };
  for (const State& state : states) {
    const Material material = MakeSheet(state);
    const std::shared_ptr<Shader> shader = material.GetShader();
    ASSERT_TRUE(shader && shader->AnswersRuns());
    for (const Placement& placement : placements) {
      SCOPED_TRACE(std::string(state.what) + ", " + placement.what);
      Texture perPixel = Under(), runs = Under();
      MaterialQuadPass::ShadeQuad(perPixel, placement.unitToScreen, shader->Prepare(material));
      MaterialQuadPass::ShadeQuad(runs, placement.unitToScreen, shader->PrepareRuns(material));
      const std::vector<Color32> expected = perPixel.GetPixels32(), got = runs.GetPixels32();
      ASSERT_EQ(expected.size(), got.size());
      std::size_t differing = 0, changed = 0;
      const std::vector<Color32> before = Under().GetPixels32();
      for (std::size_t i = 0; i < got.size(); ++i) {
        differing += !(got[i] == expected[i]);
        changed += !(expected[i] == before[i]);
      }
      EXPECT_EQ(differing, 0u);
      // The sheet did draw (a test that draws nothing proves nothing).
      EXPECT_GT(changed, 300u);
    }
  }
}

// The run form keeps what it worked out from drawing to drawing (the runs over the cells, each
// row of cells' speck columns) while the sheet is drawn as before: every change it follows from
// must show in the next drawing, as the per-pixel form draws it.
TEST_F(SignalRunsTest, ADrawingAfterAChangeLaysWhatThePerPixelFormDoes) {
  const auto refill = [](Texture& texture, unsigned seed) {
    for (int y = 0; y < texture.Height(); ++y)
      for (int x = 0; x < texture.Width(); ++x) {
        seed = seed * 1103515245u + 12345u;
        const auto byte = [&](int shift) { return static_cast<std::uint8_t>(seed >> shift); };
        texture.SetPixel(x, y, Color32{byte(8), byte(13), byte(17), byte(24)});
      }
    texture.Apply(false);
  };
  struct Change {
    const char* what;
    std::function<void(Material&)> make;
  };
  const Change changes[] = {
      {"nothing", [](Material&) {}},
      {"new cells in the same picture", [&](Material& material) { refill(*material.GetTexture("_ModTex"), 5); }},
      {"the line colour",
       [&](Material& material) {
         material.SetColor("_LineCol", {0.2f, 0.7f, 1, 0.3f});
       }},
      {"the line moved", [&](Material& material) { material.SetFloat("_LinePos", 0.21f); }},
      {"more sections", [&](Material& material) { material.SetFloat("_Sections", 6); }},
      {"the specks repainted", [&](Material& material) { refill(*material.MainTexture(), 9); }},
      {"a cell picture of another size",
       [&](Material& material) {
         auto cells = std::make_shared<Texture>(3, 2, false);
         refill(*cells, 13);
         material.SetTexture("_ModTex", cells);
       }},
      {"a speck picture of another size",
       [&](Material& material) {
         auto specks = std::make_shared<Texture>(20, 12, false);
         refill(*specks, 17);
         material.SetMainTexture(specks);
       }},
      {"nothing again", [](Material&) {}},
  };
  const glm::mat3 placements[] = {{{WIDTH, 0, 0}, {0, HEIGHT, 0}, {0, 0, 1}},
                                  {{WIDTH * 0.8f, 0, 0}, {0, HEIGHT * 1.3f, 0}, {40.5f, -20.25f, 1}}};
  // One placement for a whole run of changes, so each drawing follows one of the same u values.
  for (const glm::mat3& placement : placements) {
    Material material = MakeSheet({"the room's kind", 4, 4, 32, Specks::Few, 0.5f, {1, 1, 1, 0.1f}, 11});
    const std::shared_ptr<Shader> shader = material.GetShader();
    for (const Change& change : changes) {
      SCOPED_TRACE(change.what);
      change.make(material);
      Texture perPixel = Under(), runs = Under();
      // The run form first: it must not lean on what the per-pixel drawing worked out.
      MaterialQuadPass::ShadeQuad(runs, placement, shader->PrepareRuns(material));
      MaterialQuadPass::ShadeQuad(perPixel, placement, shader->Prepare(material));
      const std::vector<Color32> expected = perPixel.GetPixels32(), got = runs.GetPixels32();
      std::size_t differing = 0;
      for (std::size_t i = 0; i < got.size(); ++i) differing += !(got[i] == expected[i]);
      EXPECT_EQ(differing, 0u);
    }
  }
}

// The sheet alone, one cell and no specks, shaded by the program itself at single points: the
// line's alpha is its colour's alpha times 2.5, clamped to 1, so from alpha 0.4 on a pixel on the
// line is exactly the line colour, whatever the wash under it.
class SignalLineAlphaTest : public WorldFixture {
 protected:
  Color ShadeAt(Vector2 uv, const Color& line, std::uint8_t cellAlpha) {
    const std::shared_ptr<Shader> shader = SignalLineShader::Register(world());
    Material material(shader);
    auto cells = std::make_shared<Texture>(1, 1, false);
    // Washes at cellAlpha in the line colour darkened to 0.6 (blue 0), mirrors nothing.
    cells->SetPixel(0, 0, Color32{255, 255, 0, cellAlpha});
    cells->Apply();
    auto specks = std::make_shared<Texture>(1, 1, false);
    specks->SetPixel(0, 0, Color32{0, 0, 0, 0});
    specks->Apply();
    material.SetMainTexture(specks);
    material.SetTexture("_ModTex", cells);
    material.SetFloat("_Sections", 1);
    material.SetFloat("_LineWidth", 0.1f);  // 0.2 of the sheet high
    material.SetFloat("_LinePos", 0.5f);
    material.SetColor("_LineCol", line);
    return shader->Prepare(material)(uv);
  }
};

TEST_F(SignalLineAlphaTest, APixelOnTheLineIsTheLineColourOnceItsAlphaReachesOne) {
  const Color line{0.2f, 0.9f, 0.4f, 1.0f};
  struct Case {
    const char* what;
    float lineAlpha;
    std::uint8_t cellAlpha;
    float shownAlpha;  // of the pixel on the line
    bool exactlyTheLineColour;
  };
  const Case cases[] = {
      {"alpha 1 over no wash", 1.0f, 0, 1.0f, true},
      {"alpha 1 over a full wash", 1.0f, 255, 1.0f, true},
      {"alpha 0.4 reaches 1", 0.4f, 255, 1.0f, true},
      {"alpha 0.2 is half", 0.2f, 0, 0.5f, true},
      {"alpha 0.2 over a wash mixes with it", 0.2f, 255, 0.5f + 0.5f * SignalLineShader::WASH, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Color shown = ShadeAt({0.5f, 0.5f}, {line.r, line.g, line.b, c.lineAlpha}, c.cellAlpha);
    EXPECT_NEAR(shown.a, c.shownAlpha, 1e-5f);
    if (c.exactlyTheLineColour) {
      EXPECT_NEAR(shown.r, line.r, 1e-6f);
      EXPECT_NEAR(shown.g, line.g, 1e-6f);
      EXPECT_NEAR(shown.b, line.b, 1e-6f);
    } else {
      EXPECT_GT(std::abs(shown.g - line.g) + std::abs(shown.r - line.r), 1e-3f);
    }
  }
  // Off the line only the wash shows: the line colour at the wash's strength.
  const Color off = ShadeAt({0.5f, 0.95f}, line, 255);
  EXPECT_NEAR(off.a, SignalLineShader::WASH, 1e-5f);
}

}  // namespace
}  // namespace quillow::testing

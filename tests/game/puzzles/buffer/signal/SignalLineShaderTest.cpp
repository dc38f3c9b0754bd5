#include "game/puzzles/buffer/signal/SignalLineShader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/puzzles/buffer/signal/CrackleC.h"
#include "game/rooms/SignalDemoScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Compositor.h"
#include "platform/render/Material.h"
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
TEST_F(SignalLineShaderTest, TheSpanFormDrawsTheSheetExactlyAsThePerPixelForm) {
  ASSERT_NE(crackle, nullptr);
  ASSERT_TRUE(LineShows());
  const std::shared_ptr<Material> material = crackle->GetEffectMaterial();
  const std::shared_ptr<Shader> signal = material->GetShader();
  ASSERT_NE(signal, nullptr);
  // The same program with only its per-pixel form, so the pass calls it pixel by pixel.
  const auto perPixel = std::make_shared<Shader>("Test/SignalPerPixel", signal->Properties(),
                                                 [signal](const Material& m) { return signal->Prepare(m); });

  for (const float turn : {0.0f, 7.0f}) {
    SCOPED_TRACE(turn);
    crackle->GetTransform().SetEulerAngles({0, 0, turn});
    material->SetShader(signal);
    const std::vector<Color32> spans = Compose();
    material->SetShader(perPixel);
    const std::vector<Color32> pixels = Compose();
    ASSERT_EQ(spans.size(), pixels.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < spans.size(); ++i) differing += !(spans[i] == pixels[i]);
    EXPECT_EQ(differing, 0u);
  }
  material->SetShader(signal);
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

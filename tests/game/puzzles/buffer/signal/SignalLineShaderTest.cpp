#include "game/puzzles/buffer/signal/SignalLineShader.h"

#include <gtest/gtest.h>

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
  const auto perPixel = std::make_shared<Shader>(
      "Test/SignalPerPixel", signal->Properties(), [signal](const Material& m) { return signal->Prepare(m); });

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

}  // namespace
}  // namespace quillow::testing

#include "game/puzzles/buffer/signal/CrackleC.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/PerlinNoise.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/QuadRenderer.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {
namespace {

// What one fixed step left behind. The probe is made after the effect, so in each step it runs
// right after it, at the same game time.
struct StepRecord {
  double time;
  float noise;
  float linePos;
  float shaderLinePos;
  std::int64_t cellUploads;
  std::vector<Color32> cells;
};

class StepProbe : public Behaviour {
 public:
  CrackleC* crackle = nullptr;
  std::vector<StepRecord> steps;
  void FixedUpdate() override {
    const double time = GetWorld().Clock().Time();
    const auto& cells = crackle->GetModTexture();
    steps.push_back({time, PerlinNoise(static_cast<float>(time), 0), crackle->LinePos(),
                     crackle->GetEffectMaterial() ? crackle->GetEffectMaterial()->GetFloat("_LinePos") : -99.0f,
                     cells ? cells->ApplyCount() : 0, cells ? cells->GetPixels32() : std::vector<Color32>{}});
  }
};

class CrackleCTest : public WorldFixture {
 protected:
  // A camera turned a little, and the sheet with its effect; `tune` sets the effect's fields.
  void Build(const std::function<void(CrackleC&)>& tune = {}, bool withShader = true) {
    LoadScene("Signal", [&, tune, withShader](World& w) {
      GameObject& eye = w.CreateObject("Main Camera");
      eye.GetTransform().SetPosition({1, 2, -10});
      eye.GetTransform().SetEulerAngles({0, 30, 0});
      eye.AddComponent<Camera>().isMain = true;
      GameObject& sheet = w.CreateObject("Sheet");
      sheet.AddComponent<QuadRenderer>();
      crackle = &sheet.AddComponent<CrackleC>();
      if (withShader) crackle->shader = std::make_shared<Shader>("Test/Signal");
      if (tune) tune(*crackle);
      probe = &w.CreateObject("Probe").AddComponent<StepProbe>();
      probe->crackle = crackle;
    });
  }
  // Frames until at least `count` fixed steps of the effect have run.
  void StepFixed(std::size_t count) {
    while (probe->steps.size() < count) StepFrames(1);
  }
  std::vector<std::size_t> RefreshSteps() const {
    std::vector<std::size_t> refreshes;
    std::int64_t uploads = 1;  // the upload at start
    for (std::size_t i = 0; i < probe->steps.size(); ++i) {
      if (probe->steps[i].cellUploads != uploads) refreshes.push_back(i + 1);
      uploads = probe->steps[i].cellUploads;
    }
    return refreshes;
  }

  CrackleC* crackle = nullptr;
  StepProbe* probe = nullptr;
};

TEST_F(CrackleCTest, StartSetsEveryShaderParameterAndPutsTheMaterialOnTheSheet) {
  Build();
  StepFrames(1);
  const Material* material = crackle->GetEffectMaterial().get();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(crackle->GetComponent<QuadRenderer>()->GetMaterial().get(), material);
  EXPECT_EQ(material->GetShader()->Name(), "Test/Signal");
  EXPECT_EQ(material->MainTexture(), crackle->GetSpeckTexture());
  EXPECT_EQ(material->GetTexture("_ModTex"), crackle->GetModTexture());
  EXPECT_EQ(material->GetFloat("_Sections"), 4.0f);
  EXPECT_EQ(material->GetFloat("_LineWidth"), 1.0f / 512.0f);
  EXPECT_EQ(material->GetFloat("_LinePos"), crackle->LinePos());  // no fixed step has run yet
  const Color line = material->GetColor("_LineCol");
  EXPECT_FLOAT_EQ(line.a, 0.1f);
  EXPECT_FLOAT_EQ(line.r, 1.0f);

  const Texture& specks = *crackle->GetSpeckTexture();
  EXPECT_EQ(specks.Width(), 128);
  EXPECT_EQ(specks.Height(), 128);
  EXPECT_FALSE(specks.HasMipmaps());
  EXPECT_EQ(specks.ApplyCount(), 1);
  const Texture& cells = *crackle->GetModTexture();
  EXPECT_EQ(cells.Width(), 4);
  EXPECT_EQ(cells.Height(), 4);
  EXPECT_EQ(cells.GetFilterMode(), FilterMode::Point);
  EXPECT_FALSE(cells.HasMipmaps());
}

TEST_F(CrackleCTest, TheSheetStandsOneUnitBeforeTheMainCameraOrTheOneGiven) {
  Build();
  StepFrames(1);
  const Transform& eye = Camera::Main(world())->GetTransform();
  const Vector3 expected = eye.Position() + eye.Forward();
  EXPECT_LT(glm::distance(crackle->GetTransform().Position(), expected), 1e-5f);

  Build([](CrackleC& c) {
    GameObject& other = c.GetWorld().CreateObject("Side Camera");
    other.GetTransform().SetPosition({-4, 0, 0});
    other.GetTransform().SetEulerAngles({0, 90, 0});
    c.refCamera = &other.AddComponent<Camera>();
  });
  StepFrames(1);
  EXPECT_LT(glm::distance(crackle->GetTransform().Position(), Vector3(-3, 0, 0)), 1e-5f);
}

TEST_F(CrackleCTest, SpecksAreTheQuantisedColourOnTransparentMagenta) {
  Build([](CrackleC& c) { c.color = {1, 0.5f, 2, 0.1f}; });
  StepFrames(1);
  int specks = 0;
  for (const Color32 p : crackle->GetSpeckTexture()->UploadedPixels()) {
    if (p == Color32{255, 0, 255, 0}) continue;
    // 0.5 × 255 = 127.5 and 0.1 × 255 = 25.5 go to the even neighbours; 2 is clamped to 1.
    EXPECT_EQ(p, (Color32{255, 128, 255, 26}));
    ++specks;
  }
  EXPECT_GE(specks, 1);
  EXPECT_LE(specks, 6 * 13);
}

// A squiggle is a short connected run from its start: with one squiggle, every painted pixel
// touches another (diagonals count), and there are at most 13.
TEST_F(CrackleCTest, OneSquiggleIsAShortConnectedRun) {
  for (int seed = 0; seed < 20; ++seed) {
    WorldConfig config = DefaultConfig();
    config.seed = static_cast<std::uint64_t>(seed);
    NewWorld(config);
    Build([](CrackleC& c) {
      c.numSquiggles = 1;
      c.squiggleFactor = 0.37f;
    });
    StepFrames(1);
    const Texture& t = *crackle->GetSpeckTexture();
    std::set<std::pair<int, int>> painted;
    for (int y = 0; y < t.Height(); ++y)
      for (int x = 0; x < t.Width(); ++x)
        if (t.GetPixel(x, y).a != 0) painted.insert({x, y});
    ASSERT_GE(painted.size(), 1u) << seed;
    EXPECT_LE(painted.size(), 13u) << seed;
    std::set<std::pair<int, int>> reached{*painted.begin()};
    std::vector<std::pair<int, int>> open{*painted.begin()};
    while (!open.empty()) {
      const auto [x, y] = open.back();
      open.pop_back();
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (painted.contains({x + dx, y + dy}) && reached.insert({x + dx, y + dy}).second)
            open.push_back({x + dx, y + dy});
    }
    EXPECT_EQ(reached.size(), painted.size()) << seed;
  }
}

struct SquiggleCase {
  const char* what;
  int width, height, squiggles;
  float factor;
};

// Test names show the case, not its bytes.
void PrintTo(const SquiggleCase& c, std::ostream* os) { *os << c.what; }

class CrackleCSquiggles : public CrackleCTest, public ::testing::WithParamInterface<SquiggleCase> {};

// Tiny textures put every squiggle near an edge; without clipping they would write outside.
TEST_P(CrackleCSquiggles, StayInsideTheTexture) {
  const SquiggleCase& c = GetParam();
  Build([&c](CrackleC& effect) {
    effect.textureWidth = c.width;
    effect.textureHeight = c.height;
    effect.numSquiggles = c.squiggles;
    effect.squiggleFactor = c.factor;
  });
  StepFrames(1);
  const Texture& t = *crackle->GetSpeckTexture();
  EXPECT_EQ(t.Width(), std::max(1, c.width)) << c.what;
  EXPECT_EQ(t.Height(), std::max(1, c.height)) << c.what;
  EXPECT_EQ(t.Pixels().size(), static_cast<std::size_t>(t.Width()) * t.Height()) << c.what;
  std::size_t painted = 0;
  for (const Color32 p : t.Pixels()) painted += p.a != 0;
  if (c.squiggles <= 0) {
    EXPECT_EQ(painted, 0u) << c.what;
  } else {
    EXPECT_GE(painted, 1u) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(EdgesAndOddCounts, CrackleCSquiggles,
                         ::testing::Values(SquiggleCase{"a 3 x 3 texture, many squiggles", 3, 3, 40, 0.9f},
                                           SquiggleCase{"a single row", 64, 1, 6, 0.5f},
                                           SquiggleCase{"a single column", 1, 64, 6, 0.5f},
                                           SquiggleCase{"more squiggles than pixels", 2, 2, 9, 0.3f},
                                           SquiggleCase{"no squiggles", 16, 16, 0, 0.1f},
                                           SquiggleCase{"a negative count", 16, 16, -3, 0.1f},
                                           SquiggleCase{"sides of 0 are taken as 1", 0, -5, 4, 0.1f}));

struct CadenceCase {
  float rate;
  std::vector<std::size_t> refreshes;  // fixed steps (from 1) that refresh, of the first 14
};

// Test names show the case, not its bytes.
void PrintTo(const CadenceCase& c, std::ostream* os) { *os << "rate " << c.rate; }

class CrackleCCadence : public CrackleCTest, public ::testing::WithParamInterface<CadenceCase> {};

// The first step refreshes at once (the counter starts at 0); each refresh sets the counter to
// the rate, so with a 0.02 s step and the default 1/15 s every fourth step refreshes. A counter
// that kept its overshoot (increased by the rate) would refresh at steps 1, 4, 7, ...
TEST_P(CrackleCCadence, RefreshesOnTheStepsTheCounterGivesAndUploadsTheCellsEachTime) {
  const CadenceCase& c = GetParam();
  ASSERT_FLOAT_EQ(world().Clock().FixedDeltaTime(), 0.02f);
  Build([&c](CrackleC& effect) { effect.rate = c.rate; });
  StepFixed(14);
  probe->steps.resize(14);
  EXPECT_EQ(RefreshSteps(), c.refreshes);
  // New random cells at every refresh, and the same cells between two.
  for (std::size_t i = 1; i < probe->steps.size(); ++i) {
    const bool refreshed = probe->steps[i].cellUploads != probe->steps[i - 1].cellUploads;
    if (!refreshed) {
      EXPECT_EQ(probe->steps[i].cells, probe->steps[i - 1].cells) << "step " << i + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, CrackleCCadence,
                         ::testing::Values(CadenceCase{1.0f / 15.0f, {1, 5, 9, 13}},
                                           CadenceCase{0.05f, {1, 4, 7, 10, 13}}, CadenceCase{0.09f, {1, 6, 11}},
                                           CadenceCase{0.02f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}}));

TEST_F(CrackleCTest, CellsAreRedAndGreenOnOrOffWithRandomBlueAndAlpha) {
  Build([](CrackleC& c) { c.sections = 8; });
  StepFixed(9);
  std::set<std::uint8_t> blues;
  for (const StepRecord& step : probe->steps)
    for (const Color32 cell : step.cells) {
      EXPECT_TRUE(cell.r == 0 || cell.r == 255);
      EXPECT_TRUE(cell.g == 0 || cell.g == 255);
      blues.insert(cell.b);
    }
  EXPECT_GT(blues.size(), 20u);
}

// At a refresh the line is shown when the noise is below linePresence and hidden (-1, with a new
// place) otherwise, equality included. The noise follows game time, the same in every run.
TEST_F(CrackleCTest, TheNoiseAgainstLinePresenceShowsOrHidesTheLine) {
  Build();
  StepFixed(1);
  const float noise = probe->steps[0].noise;
  struct Case {
    const char* what;
    float presence;
    bool shown;
  };
  for (const Case& c : {Case{"noise equal to the threshold", noise, false},
                        Case{"noise just below the threshold", std::nextafter(noise, 2.0f), true},
                        Case{"threshold 0", 0.0f, false}, Case{"threshold above any noise", 1.5f, true}}) {
    NewWorld();
    Build([&c](CrackleC& effect) { effect.linePresence = c.presence; });
    StepFixed(1);
    const StepRecord& first = probe->steps[0];
    ASSERT_EQ(first.noise, noise) << c.what;
    if (c.shown) {
      EXPECT_EQ(first.shaderLinePos, first.linePos) << c.what;
    } else {
      EXPECT_EQ(first.shaderLinePos, -1.0f) << c.what;
      EXPECT_GE(first.linePos, 0.0f) << c.what;
      EXPECT_LE(first.linePos, 1.0f) << c.what;
    }
  }
}

TEST_F(CrackleCTest, BetweenRefreshesTheLineDriftsButTheShaderKeepsTheLastPosition) {
  Build([](CrackleC& c) { c.linePresence = 1.5f; });  // always shown
  StepFixed(4);
  const auto& s = probe->steps;
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(s[i].shaderLinePos, s[0].shaderLinePos) << "step " << i + 1;
    // Towards 0 by lineSpeed × noise × step.
    EXPECT_NEAR(s[i].linePos, s[i - 1].linePos - 0.15f * s[i].noise * 0.02f, 1e-6f) << "step " << i + 1;
  }
  StepFixed(5);
  EXPECT_EQ(s[4].shaderLinePos, s[4].linePos);
}

TEST_F(CrackleCTest, ADriftBelowZeroPutsTheLineAtExactlyOne) {
  Build([](CrackleC& c) {
    c.lineSpeed = 1000;  // past 0 in the first step
    c.linePresence = 1.5f;
  });
  StepFixed(2);
  EXPECT_EQ(probe->steps[0].linePos, 1.0f);
  EXPECT_EQ(probe->steps[0].shaderLinePos, 1.0f);

  crackle->lineSpeed = 0.5f;
  crackle->UpdateLinePos(10, 1);
  EXPECT_EQ(crackle->LinePos(), 1.0f);
  crackle->UpdateLinePos(0.1f, 0.5f);
  EXPECT_FLOAT_EQ(crackle->LinePos(), 0.975f);
}

TEST_F(CrackleCTest, LineWidthIsOneTexelOverTheCellCount) {
  struct Case {
    int width, sections;
    float expected;
  };
  for (const Case& c : {Case{128, 4, 1.0f / 512}, Case{256, 2, 1.0f / 512}, Case{64, 1, 1.0f / 64}, Case{1, 1, 1.0f}})
    EXPECT_FLOAT_EQ(CrackleC::CalculateLineWidth(c.width, c.sections), c.expected);

  // Sides and cell counts of 0 would divide by zero: they are taken as 1, with a log line.
  Build([](CrackleC& c) {
    c.textureWidth = 0;
    c.sections = 0;
  });
  StepFrames(1);
  EXPECT_EQ(crackle->GetEffectMaterial()->GetFloat("_LineWidth"), 1.0f);
  EXPECT_EQ(crackle->GetModTexture()->Width(), 1);
  EXPECT_TRUE(LogContains("CrackleC: textureWidth 0 is taken as 1"));
  EXPECT_TRUE(LogContains("CrackleC: sections 0 is taken as 1"));
}

TEST_F(CrackleCTest, WithoutAShaderTheEffectStaysOffQuietly) {
  Build({}, false);
  StepFixed(6);
  EXPECT_TRUE(LogContains("CrackleC: no shader is set, so the signal line stays off"));
  EXPECT_EQ(crackle->GetEffectMaterial(), nullptr);
  EXPECT_EQ(crackle->GetComponent<QuadRenderer>()->GetMaterial(), nullptr);
  EXPECT_EQ(LogCount("CrackleC: no shader"), 1u);
}

TEST_F(CrackleCTest, DestroyingTheEffectReleasesItsTexturesAndMaterial) {
  Build();
  StepFixed(2);
  std::weak_ptr<Texture> specks = crackle->GetSpeckTexture();
  std::weak_ptr<Texture> cells = crackle->GetModTexture();
  std::weak_ptr<Material> material = crackle->GetEffectMaterial();
  world().Destroy(crackle->GetGameObject());
  StepFrames(1);
  EXPECT_TRUE(specks.expired());
  EXPECT_TRUE(cells.expired());
  EXPECT_TRUE(material.expired());
}

}  // namespace
}  // namespace quillow::testing

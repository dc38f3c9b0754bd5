/*
 * Checks which colour a TextureSampler reads at a given point, using a one-row ramp whose red
 * value tells which texels were read and in what mix. A table of cases runs filter and wrap modes
 * through one parameterised test. Separate tests cover the split between written and uploaded
 * pixels, modes passed to the sampler itself, and textures with nothing to read.
 */
#include "platform/render/TextureSampler.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <memory>
#include <vector>

namespace quillow {
namespace {

// Four texels in a row: 0, 40, 80, 120 in red (the other channels fixed), uploaded.
std::shared_ptr<Texture> Ramp(FilterMode filter, TextureWrapMode wrap) {
  auto texture = std::make_shared<Texture>(4, 1, false);
  texture->SetPixels32(
      std::vector<Color32>{{0, 10, 20, 255}, {40, 10, 20, 255}, {80, 10, 20, 255}, {120, 10, 20, 255}});
  texture->SetFilterMode(filter);
  texture->SetWrapMode(wrap);
  // The sampler sees uploaded pixels only, so without this call the ramp would read as clear.
  texture->Apply();
  return texture;
}

// With four texels, point filtering takes texel floor(u * 4), while bilinear blends around u * 4 -
// 0.5, as texel centres lie at halves.
struct SampleCase {
  const char* what;
  FilterMode filter;
  TextureWrapMode wrap;
  float u;
  float red;  // 0..255
};

// Test names show the case, not its bytes.
void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.what; }

class TextureSamplerCases : public ::testing::TestWithParam<SampleCase> {};

TEST_P(TextureSamplerCases, ReadsTheRedOfTheRamp) {
  const SampleCase& c = GetParam();
  auto texture = Ramp(c.filter, c.wrap);
  const TextureSampler sampler(texture.get());
  // v = 0.5 is the centre of the only row, so only u affects the result.
  const Color colour = sampler.Sample({c.u, 0.5f});
  EXPECT_NEAR(colour.r * 255, c.red, 0.01) << c.what;
  EXPECT_NEAR(colour.g * 255, 10, 0.01) << c.what;
  EXPECT_NEAR(colour.a, 1, 1e-6) << c.what;
}

// Bilinear at 0.3125 gives 0.3125 * 4 - 0.5 = 0.75, three quarters of the way from 0 to 40, so 30.
// Repeat at 0 gives -0.5, half of the last texel (120) and half of the first (0), so 60. At 1e9 a
// float cannot hold the added 0.3, so u is a whole number and wraps to the first texel.
INSTANTIATE_TEST_SUITE_P(
    FilterAndWrap, TextureSamplerCases,
    ::testing::Values(
        SampleCase{"point, first texel", FilterMode::Point, TextureWrapMode::Repeat, 0.1f, 0},
        SampleCase{"point, just below a texel border", FilterMode::Point, TextureWrapMode::Repeat, 0.499f, 40},
        SampleCase{"point, on a border takes the upper texel", FilterMode::Point, TextureWrapMode::Clamp, 0.5f, 80},
        SampleCase{"point, repeat past the right edge", FilterMode::Point, TextureWrapMode::Repeat, 1.3f, 40},
        SampleCase{"point, repeat left of the left edge", FilterMode::Point, TextureWrapMode::Repeat, -0.1f, 120},
        SampleCase{"point, clamp past the right edge", FilterMode::Point, TextureWrapMode::Clamp, 1.3f, 120},
        SampleCase{"point, clamp left of the left edge", FilterMode::Point, TextureWrapMode::Clamp, -7.0f, 0},
        SampleCase{"point, repeat far away", FilterMode::Point, TextureWrapMode::Repeat, 1e9f + 0.3f, 0},
        SampleCase{"bilinear, on a texel centre", FilterMode::Bilinear, TextureWrapMode::Clamp, 0.375f, 40},
        SampleCase{"bilinear, half way between centres", FilterMode::Bilinear, TextureWrapMode::Clamp, 0.5f, 60},
        SampleCase{"bilinear, a quarter of the way", FilterMode::Bilinear, TextureWrapMode::Clamp, 0.3125f, 30},
        SampleCase{"bilinear, clamp keeps the edge texel", FilterMode::Bilinear, TextureWrapMode::Clamp, 0.0f, 0},
        SampleCase{"bilinear, repeat blends with the far edge", FilterMode::Bilinear, TextureWrapMode::Repeat, 0.0f,
                   60},
        SampleCase{"bilinear, repeat at the right edge", FilterMode::Bilinear, TextureWrapMode::Repeat, 1.0f, 60},
        SampleCase{"trilinear samples like bilinear", FilterMode::Trilinear, TextureWrapMode::Clamp, 0.5f, 60}));

TEST(TextureSamplerTest, ReadsWhatWasUploadedNotWhatWasWrittenSince) {
  auto texture = Ramp(FilterMode::Point, TextureWrapMode::Clamp);
  texture->SetPixel(0, 0, {255, 255, 255, 255});
  EXPECT_NEAR(TextureSampler(texture.get()).Sample({0.1f, 0.5f}).r, 0, 1e-6);
  // Only now does the white texel reach the sampler; red goes from 0 to 1.
  texture->Apply();
  EXPECT_NEAR(TextureSampler(texture.get()).Sample({0.1f, 0.5f}).r, 1, 1e-6);
}

TEST(TextureSamplerTest, ModesGivenToTheSamplerOverrideTheTexturesOwn) {
  auto texture = Ramp(FilterMode::Bilinear, TextureWrapMode::Repeat);
  const TextureSampler point(texture.get(), FilterMode::Point, TextureWrapMode::Clamp);
  EXPECT_NEAR(point.Sample({0.5f, 0.5f}).r * 255, 80, 0.01);
  // The texture's own Repeat would wrap 1.5 to 0.5 and miss the last texel, 120.
  EXPECT_NEAR(point.Sample({1.5f, 0.5f}).r * 255, 120, 0.01);
  // Texel clamps both coordinates too: column -3 becomes 0 and row 5 becomes 0.
  EXPECT_EQ(point.Texel(-3, 5), (Color32{0, 10, 20, 255}));
}

TEST(TextureSamplerTest, NothingToReadGivesClearEverywhere) {
  const Texture neverUploaded(4, 4, false);
  const Texture empty(0, 0, false);
  for (const TextureSampler& sampler :
       {TextureSampler(), TextureSampler(nullptr), TextureSampler(&neverUploaded), TextureSampler(&empty)}) {
    EXPECT_TRUE(sampler.Empty());
    const Color c = sampler.Sample({0.5f, 0.5f});
    EXPECT_EQ(c.a, 0);
    EXPECT_EQ(c.r, 0);
  }
  auto texture = Ramp(FilterMode::Bilinear, TextureWrapMode::Repeat);
  // Converting NaN or infinity to an integer is undefined in C++, so such coordinates need
  // handling before a texel is picked. Which colour comes back is left open; red just must not be
  // NaN.
  const Color c = TextureSampler(texture.get()).Sample({std::nanf(""), INFINITY});
  EXPECT_FALSE(std::isnan(c.r));
}

}  // namespace
}  // namespace quillow

#include "platform/render/Shader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "platform/render/Material.h"

namespace quillow::testing {
namespace {

// Shader::Prepare, PrepareSpan and PrepareRuns give each form from a program that has only the
// per-pixel or the span form; the run form answers the colours' bytes, pixel by pixel, also for
// a level span whose points carry no v of their own.
TEST(ShaderFormsTest, EachFormIsMadeFromTheOther) {
  const Shader pixelOnly("Test/Pixel", {}, [](const Material&) {
    return PixelShader([](Vector2 uv) { return Color{uv.x, uv.y, 0, 1}; });
  });
  const Shader spanOnly("Test/Span", {}, SpanShaderProgram([](const Material&) {
                          return PreparedShader{{},
                                                [](std::span<const Vector2> uv, std::span<Color> colors) {
                                                  for (std::size_t i = 0; i < uv.size(); ++i)
                                                    colors[i] = Color{uv[i].x, uv[i].y, 0, 1};
                                                },
                                                {}};
                        }));
  const Material material;
  const std::vector<Vector2> points{{0.25f, 0.5f}, {0.75f, 0.125f}};
  for (const Shader* shader : {&pixelOnly, &spanOnly}) {
    SCOPED_TRACE(shader->Name());
    ASSERT_TRUE(shader->HasProgram());
    const PixelShader pixel = shader->Prepare(material);
    const SpanShader span = shader->PrepareSpan(material);
    ASSERT_TRUE(pixel && span);
    std::vector<Color> colors(points.size());
    span(points, colors);
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_EQ(colors[i], (Color{points[i].x, points[i].y, 0, 1}));
      EXPECT_EQ(pixel(points[i]), colors[i]);
    }
    const RunShader runs = shader->PrepareRuns(material);
    ASSERT_TRUE(runs);
    ShadedRuns out;
    runs(SpanPoints{points}, out);
    ASSERT_EQ(out.Pixels(), points.size());
    ASSERT_EQ(out.Runs().size(), 1u);
    EXPECT_NE(out.Runs()[0].first, ShadedRuns::FILL);
    for (std::size_t i = 0; i < points.size(); ++i)
      EXPECT_EQ(out.Bytes()[out.Runs()[0].first + i], ShadedBytes(colors[i]));
    // Level: every point's v is the one given, whatever its own lane holds.
    const std::vector<Vector2> unfilled{{0.25f, 9.0f}, {0.75f, -3.0f}};
    out.Clear();
    runs(SpanPoints{unfilled, true, 0.5f, 0}, out);
    ASSERT_EQ(out.Pixels(), 2u);
    EXPECT_EQ(out.Bytes()[0], ShadedBytes({0.25f, 0.5f, 0, 1}));
    EXPECT_EQ(out.Bytes()[1], ShadedBytes({0.75f, 0.5f, 0, 1}));
  }
  EXPECT_FALSE(Shader("Test/None").PrepareSpan(material));
  EXPECT_FALSE(Shader("Test/None").Prepare(material));
  EXPECT_FALSE(Shader("Test/None").PrepareRuns(material));
}

// The bytes a colour is blended as: clamped, times 255, halves rounded up (not to even, as
// Color32::FromColor does), NaN as 0.
TEST(ShaderFormsTest, ShadedBytesRoundHalvesUpAndClamp) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float value;
    std::uint8_t byte;
  } const cases[] = {{-1, 0},           {0, 0},          {nan, 0},    {0.5f / 255, 1},
                     {0.499f / 255, 0}, {2.5f / 255, 3}, {0.5f, 128}, {254.5f / 255, 255},
                     {1, 255},          {7, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ShadedBytes({c.value, c.value, c.value, c.value}), (Color32{c.byte, c.byte, c.byte, c.byte}));
  }
}

// Runs answered one after another: fills of one colour running on are one run, pixels of their
// own keep their place in the bytes, nothing answers nothing.
TEST(ShaderFormsTest, ShadedRunsJoinFillsOfOneColour) {
  ShadedRuns out;
  const Color32 wash{10, 20, 30, 40}, speck{200, 0, 0, 255};
  out.Fill(5, wash);
  out.Fill(0, speck);
  out.Fill(3, wash);
  out.Own(2)[1] = speck;
  out.Own(0);
  out.Fill(4, wash);
  ASSERT_EQ(out.Runs().size(), 3u);
  EXPECT_EQ(out.Pixels(), 14u);
  EXPECT_EQ(out.Runs()[0].count, 8u);
  EXPECT_EQ(out.Runs()[0].first, ShadedRuns::FILL);
  EXPECT_EQ(out.Runs()[1].count, 2u);
  EXPECT_EQ(out.Bytes()[out.Runs()[1].first + 1], speck);
  EXPECT_EQ(out.Runs()[2].count, 4u);
  out.Clear();
  EXPECT_EQ(out.Pixels(), 0u);
  EXPECT_TRUE(out.Runs().empty());
}

}  // namespace
}  // namespace quillow::testing

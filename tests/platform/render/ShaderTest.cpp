/*
 * Checks that a shader written per pixel and one written for a span of points give the same
 * colours through both Prepare and PrepareSpan. Both programs turn a point's coordinates into red
 * and green, so the expected colour comes straight from the input. The material is a plain default
 * one, because neither program reads it.
 */
#include "platform/render/Shader.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "platform/render/Material.h"

namespace quillow::testing {
namespace {

// Shader::Prepare and PrepareSpan give each form from a program that has only the other.
TEST(ShaderFormsTest, EachFormIsMadeFromTheOther) {
  const Shader pixelOnly("Test/Pixel", {}, [](const Material&) {
    return PixelShader([](Vector2 uv) { return Color{uv.x, uv.y, 0, 1}; });
  });
  const Shader spanOnly("Test/Span", {}, SpanShaderProgram([](const Material&) {
                          return PreparedShader{{}, [](std::span<const Vector2> uv, std::span<Color> colors) {
                                                  for (std::size_t i = 0; i < uv.size(); ++i)
                                                    colors[i] = Color{uv[i].x, uv[i].y, 0, 1};
                                                }};
                        }));
  const Material material;
  const std::vector<Vector2> points{{0.25f, 0.5f}, {0.75f, 0.125f}};
  for (const Shader* shader : {&pixelOnly, &spanOnly}) {
    SCOPED_TRACE(shader->Name());
    ASSERT_TRUE(shader->HasProgram());
    const PixelShader pixel = shader->Prepare(material);
    const SpanShader span = shader->PrepareSpan(material);
    ASSERT_TRUE(pixel && span);
    // The span form writes into storage the caller provides, so there must be one colour slot for
    // each point before the call.
    std::vector<Color> colors(points.size());
    span(points, colors);
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_EQ(colors[i], (Color{points[i].x, points[i].y, 0, 1}));
      EXPECT_EQ(pixel(points[i]), colors[i]);
    }
  }
  // Without a program both forms come back empty, which a caller can test as false before calling.
  EXPECT_FALSE(Shader("Test/None").PrepareSpan(material));
  EXPECT_FALSE(Shader("Test/None").Prepare(material));
}

}  // namespace
}  // namespace quillow::testing

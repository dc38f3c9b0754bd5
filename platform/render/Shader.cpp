/*
 * Turns a shader's program into the drawing function a caller asks for. The constructor used
 * decides whether the per-pixel or the span program is set. Prepare and PrepareSpan run that
 * program on the material and hand back the wanted form, wrapping the other one through PixelOf or
 * SpanOf when needed.
 */
#include "platform/render/Shader.h"

#include <algorithm>
#include <utility>

namespace quillow {

Shader::Shader(std::string name, std::vector<std::string> properties, ShaderProgram program)
    : name_(std::move(name)), properties_(std::move(properties)), program_(std::move(program)) {}

Shader::Shader(std::string name, std::vector<std::string> properties, SpanShaderProgram program)
    : name_(std::move(name)), properties_(std::move(properties)), spanProgram_(std::move(program)) {}

bool Shader::Declares(std::string_view property) const {
  return std::find(properties_.begin(), properties_.end(), property) != properties_.end();
}

PixelShader Shader::Prepare(const Material& material) const {
  if (program_) return program_(material);
  if (!spanProgram_) return {};
  PreparedShader prepared = spanProgram_(material);
  // The program's own per-pixel form wins. If both forms are empty, PixelOf passes the emptiness
  // on, so the caller can still test the result.
  return prepared.pixel ? std::move(prepared.pixel) : PixelOf(std::move(prepared.span));
}

SpanShader Shader::PrepareSpan(const Material& material) const {
  if (program_) return SpanOf(program_(material));
  if (!spanProgram_) return {};
  PreparedShader prepared = spanProgram_(material);
  return prepared.span ? std::move(prepared.span) : SpanOf(std::move(prepared.pixel));
}

SpanShader Shader::SpanOf(PixelShader pixel) {
  if (!pixel) return {};
  // The function is moved into the closure, which therefore outlives the PreparedShader it came
  // from.
  return [pixel = std::move(pixel)](std::span<const Vector2> uv, std::span<Color> colors) {
    for (std::size_t i = 0; i < uv.size(); ++i) colors[i] = pixel(uv[i]);
  };
}

PixelShader Shader::PixelOf(SpanShader span) {
  if (!span) return {};
  // The point and the colour live only for this call, so a span function must not keep its spans
  // after it returns.
  return [span = std::move(span)](Vector2 uv) {
    Color color;
    span(std::span<const Vector2>(&uv, 1), std::span<Color>(&color, 1));
    return color;
  };
}

}  // namespace quillow

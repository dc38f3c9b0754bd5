/*
 * Turns whichever form a shader's program answers into the form the caller asks for. At most one
 * of the two program slots is filled, and a Prepare call runs that program once on the material,
 * then returns the wanted form or wraps the nearest one. The wrappers chain from pixel to span to
 * runs, and an empty function stays empty through them, so a caller can test the result.
 */
#include "platform/render/Shader.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace quillow {

Shader::Shader(std::string name, std::vector<std::string> properties, ShaderProgram program)
    : name_(std::move(name)), properties_(std::move(properties)), program_(std::move(program)) {}

Shader::Shader(std::string name, std::vector<std::string> properties, SpanShaderProgram program)
    : name_(std::move(name)), properties_(std::move(properties)), spanProgram_(std::move(program)) {}

bool Shader::Declares(std::string_view property) const {
  return std::find(properties_.begin(), properties_.end(), property) != properties_.end();
}

// A span program that answers only the run form gives an empty function here and in PrepareSpan:
// runs hold bytes and are not turned back into colours.
PixelShader Shader::Prepare(const Material& material) const {
  if (program_) return program_(material);
  if (!spanProgram_) return {};
  PreparedShader prepared = spanProgram_(material);
  return prepared.pixel ? std::move(prepared.pixel) : PixelOf(std::move(prepared.span));
}

SpanShader Shader::PrepareSpan(const Material& material) const {
  if (program_) return SpanOf(program_(material));
  if (!spanProgram_) return {};
  PreparedShader prepared = spanProgram_(material);
  return prepared.span ? std::move(prepared.span) : SpanOf(std::move(prepared.pixel));
}

RunShader Shader::PrepareRuns(const Material& material) const {
  if (program_) return RunsOf(SpanOf(program_(material)));
  if (!spanProgram_) return {};
  PreparedShader prepared = spanProgram_(material);
  if (prepared.runs) return std::move(prepared.runs);
  return RunsOf(prepared.span ? std::move(prepared.span) : SpanOf(std::move(prepared.pixel)));
}

SpanShader Shader::SpanOf(PixelShader pixel) {
  if (!pixel) return {};
  return [pixel = std::move(pixel)](std::span<const Vector2> uv, std::span<Color> colors) {
    for (std::size_t i = 0; i < uv.size(); ++i) colors[i] = pixel(uv[i]);
  };
}

PixelShader Shader::PixelOf(SpanShader span) {
  if (!span) return {};
  return [span = std::move(span)](Vector2 uv) {
    Color color;
    span(std::span<const Vector2>(&uv, 1), std::span<Color>(&color, 1));
    return color;
  };
}

}  // namespace quillow

namespace quillow {

RunShader Shader::RunsOf(SpanShader span) {
  if (!span) return {};
  // Appends to whatever out already holds; clearing it between spans is left to the caller.
  return [span = std::move(span)](const SpanPoints& points, ShadedRuns& out) {
    // Kept from call to call, so colouring allocates nothing once they have grown.
    thread_local std::vector<Vector2> filled;
    // Shared by all such functions on the thread, so span must not call another of them while it
    // fills these colours.
    thread_local std::vector<Color> colors;
    std::span<const Vector2> uv = points.uv;
    // A span function sees only the points, not the level flag, so the missing v is written into a
    // copy first.
    if (points.level) {
      filled.resize(points.size());
      for (std::size_t i = 0; i < points.size(); ++i) filled[i] = points.At(i);
      uv = filled;
    }
    // Resizing keeps values from the previous span, so the span function must write each colour.
    colors.resize(points.size());
    span(uv, std::span<Color>(colors.data(), points.size()));
    const std::span<Color32> bytes = out.Own(points.size());
    // A channel of 0.5 becomes 128 here: 0.5 * 255 + 0.5, truncated.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = ShadedBytes(colors[i]);
  };
}

}  // namespace quillow

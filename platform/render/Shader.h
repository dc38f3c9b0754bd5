#pragma once
// A shader: a name, the parameters it declares and, for shaders registered in code, its program.
// A program runs once per drawing: it reads the material's parameters (textures through
// TextureSampler, floats, colours, vectors) and answers the function that gives the colour of
// each covered pixel from its point (u, v) on the drawn quad, (0, 0) at the lower left. The
// colour has straight alpha and is blended "source over" onto the frame. A shader without a
// program draws the material's main texture tinted by its "_Color" (see QuadRenderer).
//
// A program may also answer a span form: one call colours a run of pixels along a screen row,
// so what does not change along the run (parameters, a cell of a texture, a colour worked out
// from them) is worked out once instead of per pixel, with no call per pixel. The two forms must
// give the same colours; the quad pass draws with the span form and turns a per-pixel shader
// into one by calling it for each pixel.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"

namespace quillow {

class Material;

using PixelShader = std::function<Color(Vector2 uv)>;
// colors[i] = the colour at uv[i]; both spans have the same length.
using SpanShader = std::function<void(std::span<const Vector2> uv, std::span<Color> colors)>;

// Both forms of one drawing; either may be empty (see Shader::Prepare and PrepareSpan).
struct PreparedShader {
  PixelShader pixel;
  SpanShader span;
};

using ShaderProgram = std::function<PixelShader(const Material& material)>;
using SpanShaderProgram = std::function<PreparedShader(const Material& material)>;

class Shader {
 public:
  explicit Shader(std::string name, std::vector<std::string> properties = {}, ShaderProgram program = {});
  Shader(std::string name, std::vector<std::string> properties, SpanShaderProgram program);

  const std::string& Name() const { return name_; }
  const std::vector<std::string>& Properties() const { return properties_; }
  bool Declares(std::string_view property) const;

  bool HasProgram() const { return static_cast<bool>(program_) || static_cast<bool>(spanProgram_); }
  // The per-pixel function for one drawing with this material (made from the span form when the
  // program gives only that); empty without a program.
  PixelShader Prepare(const Material& material) const;
  // The span function for one drawing (made from the per-pixel form when the program gives only
  // that); empty without a program.
  SpanShader PrepareSpan(const Material& material) const;

  // The program's colours follow from the material's values (its textures' pictures, numbers and
  // colours) and the point alone, not from the time or anything else: a drawing of it may then be
  // kept while they stay the same. Off unless the shader says so.
  bool ColoursFollowMaterial() const { return coloursFollowMaterial_; }
  void SetColoursFollowMaterial(bool follow) { coloursFollowMaterial_ = follow; }

  // A span function that calls a per-pixel one for each pixel; empty for an empty one.
  static SpanShader SpanOf(PixelShader pixel);
  // A per-pixel function that colours a span of one pixel; empty for an empty one.
  static PixelShader PixelOf(SpanShader span);

 private:
  std::string name_;
  std::vector<std::string> properties_;
  ShaderProgram program_;
  SpanShaderProgram spanProgram_;
  bool coloursFollowMaterial_ = false;
};

}  // namespace quillow

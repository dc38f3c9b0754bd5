#pragma once
// A shader: a name, the parameters it declares and, for shaders registered in code, its program.
// A program runs once per drawing: it reads the material's parameters (textures through
// TextureSampler, floats, colours, vectors) and answers the function that gives the colour of
// each covered pixel from its point (u, v) on the drawn quad, (0, 0) at the lower left. The
// colour has straight alpha and is blended "source over" onto the frame. A shader without a
// program draws the material's main texture tinted by its "_Color" (see QuadRenderer).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"

namespace quillow {

class Material;

using PixelShader = std::function<Color(Vector2 uv)>;
using ShaderProgram = std::function<PixelShader(const Material& material)>;

class Shader {
 public:
  explicit Shader(std::string name, std::vector<std::string> properties = {}, ShaderProgram program = {});

  const std::string& Name() const { return name_; }
  const std::vector<std::string>& Properties() const { return properties_; }
  bool Declares(std::string_view property) const;

  bool HasProgram() const { return static_cast<bool>(program_); }
  // The per-pixel function for one drawing with this material; empty without a program.
  PixelShader Prepare(const Material& material) const;

 private:
  std::string name_;
  std::vector<std::string> properties_;
  ShaderProgram program_;
};

}  // namespace quillow

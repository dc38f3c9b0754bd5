#include "platform/render/Shader.h"

#include <algorithm>
#include <utility>

namespace quillow {

Shader::Shader(std::string name, std::vector<std::string> properties, ShaderProgram program)
    : name_(std::move(name)), properties_(std::move(properties)), program_(std::move(program)) {}

bool Shader::Declares(std::string_view property) const {
  return std::find(properties_.begin(), properties_.end(), property) != properties_.end();
}

PixelShader Shader::Prepare(const Material& material) const {
  if (!program_) return {};
  return program_(material);
}

}  // namespace quillow

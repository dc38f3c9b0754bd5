#pragma once
// The run's shaders by name. Shaders are programs written in code: a scene or a game system
// registers its shader once and materials are built from what Find answers, the way a scene would
// name a shader asset. Reached with world.Get<ShaderLibrary>().
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Shader.h"

namespace quillow {

class ShaderLibrary {
 public:
  // Registers (or replaces) the shader of that name and answers it.
  std::shared_ptr<Shader> Register(std::string name, std::vector<std::string> properties, ShaderProgram program);
  // The same for a program that answers the span form (and optionally the per-pixel form).
  std::shared_ptr<Shader> Register(std::string name, std::vector<std::string> properties, SpanShaderProgram program);
  // The shader of that name; nullptr when none is registered.
  std::shared_ptr<Shader> Find(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders_;
};

}  // namespace quillow

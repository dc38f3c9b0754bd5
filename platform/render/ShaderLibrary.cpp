/*
 * Keeps shaders in a map by name and shares their ownership with callers. Registering a taken name
 * changes what later Find calls answer, while whoever holds the replaced shader keeps it alive and
 * unchanged.
 */
#include "platform/render/ShaderLibrary.h"

#include <utility>

namespace quillow {

std::shared_ptr<Shader> ShaderLibrary::Register(std::string name, std::vector<std::string> properties,
                                                ShaderProgram program) {
  // The name is copied into the shader, because the next statement still needs it for the map key.
  auto shader = std::make_shared<Shader>(name, std::move(properties), std::move(program));
  shaders_.insert_or_assign(std::move(name), shader);
  return shader;
}

std::shared_ptr<Shader> ShaderLibrary::Register(std::string name, std::vector<std::string> properties,
                                                SpanShaderProgram program) {
  auto shader = std::make_shared<Shader>(name, std::move(properties), std::move(program));
  shaders_.insert_or_assign(std::move(name), shader);
  return shader;
}

std::shared_ptr<Shader> ShaderLibrary::Find(std::string_view name) const {
  // The map's std::less<> compares a string_view with the keys directly, without building a
  // std::string.
  auto it = shaders_.find(name);
  return it == shaders_.end() ? nullptr : it->second;
}

std::vector<std::string> ShaderLibrary::Names() const {
  std::vector<std::string> names;
  // The map is ordered by key, so the names come out sorted.
  for (const auto& [name, shader] : shaders_) names.push_back(name);
  return names;
}

}  // namespace quillow

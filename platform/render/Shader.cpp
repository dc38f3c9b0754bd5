#include "platform/render/Shader.h"

#include <algorithm>
#include <utility>

namespace quillow {

Shader::Shader(std::string name, std::vector<std::string> properties)
    : name_(std::move(name)), properties_(std::move(properties)) {}

bool Shader::Declares(std::string_view property) const {
  return std::find(properties_.begin(), properties_.end(), property) != properties_.end();
}

}  // namespace quillow

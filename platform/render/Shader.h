#pragma once
// A shader as scenes hand it over: a name and the parameters it declares. The software renderer
// runs no shader code; materials carry the parameter values that the game sets.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillow {

class Shader {
 public:
  explicit Shader(std::string name, std::vector<std::string> properties = {});

  const std::string& Name() const { return name_; }
  const std::vector<std::string>& Properties() const { return properties_; }
  bool Declares(std::string_view property) const;

 private:
  std::string name_;
  std::vector<std::string> properties_;
};

}  // namespace quillow

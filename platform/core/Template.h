#pragma once
// A template is a named builder: a function that creates an object hierarchy with its components
// and returns its root. Scene fields that the game fills with a template hold one of these.
#include <functional>
#include <string>

namespace quillow {

class GameObject;
class World;

struct Template {
  std::string name;
  std::function<GameObject&(World&)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace quillow

#pragma once
// A cursor picture with its ID and its size as a fraction of the screen.
#include <memory>
#include <string>

namespace quillow {

class Texture;

struct CursorIcon {
  int id = 0;
  std::string label;
  std::shared_ptr<Texture> texture;
  float size = 0.04f;
};

}  // namespace quillow

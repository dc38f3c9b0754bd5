#pragma once
#include <memory>

namespace quillow {

class Texture;
class World;

class ScreenshotTool {
 public:
  // A new texture of the screen's width and height in pixels (RGBA, 8 bits per channel, linear,
  // no mipmaps) holding the whole screen as rendered so far in this frame.
  static std::shared_ptr<Texture> TakeScreenshot();
  static std::shared_ptr<Texture> TakeScreenshot(World& world);
};

}  // namespace quillow

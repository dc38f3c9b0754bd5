#pragma once
// Textures made from the screen: the compositor's frame as drawn so far in this frame (it is
// drawn on the spot if this frame has not been drawn yet).
#include <memory>

#include "platform/core/MathUtil.h"
#include "platform/render/Texture.h"

namespace quillow {

class World;

class ScreenCapture {
 public:
  // A new texture of the screen's size: RGBA 8 bits per channel, linear, no mipmaps, filled with
  // the whole screen and uploaded.
  static std::shared_ptr<Texture> CaptureScreenshotAsTexture(World& world);
  static std::shared_ptr<Texture> CaptureScreenshotAsTexture();
  // Copies a rectangle of the screen (pixels from the bottom left) into the texture with its
  // lower-left corner at (destX, destY); whatever falls outside either is left out. Not
  // uploaded: call Apply. False when nothing overlaps.
  static bool ReadPixels(World& world, Texture& target, const Rect& source, int destX, int destY);
};

}  // namespace quillow

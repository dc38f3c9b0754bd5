#include "platform/render/ScreenCapture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/render/Compositor.h"

namespace quillow {

std::shared_ptr<Texture> ScreenCapture::CaptureScreenshotAsTexture(World& world) {
  Compositor& compositor = world.Get<Compositor>();
  compositor.EnsureFrame();
  const Texture& frame = compositor.Frame();
  const int width = frame.Width(), height = frame.Height();
  // A compositor that draws every frame keeps its frame: its pixels are copied once, straight
  // into the texture's own (no picture cleared first). One that draws on demand hands the frame
  // itself over and draws afresh when next asked. Either way uploaded without a second copy.
  auto texture = std::make_shared<Texture>(0, 0, false, true);
  if (compositor.AlwaysOn()) {
    const std::span<const Color32> pixels = frame.Pixels();
    texture->AdoptPixels(width, height, std::vector<Color32>(pixels.begin(), pixels.end()));
  } else {
    texture->AdoptPixels(width, height, compositor.TakeFramePixels());
  }
  texture->Apply(false);
  return texture;
}

std::shared_ptr<Texture> ScreenCapture::CaptureScreenshotAsTexture() {
  return CaptureScreenshotAsTexture(World::Current());
}

bool ScreenCapture::ReadPixels(World& world, Texture& target, const Rect& source, int destX, int destY) {
  Compositor& compositor = world.Get<Compositor>();
  compositor.EnsureFrame();
  const Texture& frame = compositor.Frame();
  int sx = static_cast<int>(std::floor(source.x)), sy = static_cast<int>(std::floor(source.y));
  int w = static_cast<int>(std::lround(source.width)), h = static_cast<int>(std::lround(source.height));
  // Cut the rectangle to the screen, then to the target.
  if (sx < 0) {
    w += sx;
    destX -= sx;
    sx = 0;
  }
  if (sy < 0) {
    h += sy;
    destY -= sy;
    sy = 0;
  }
  if (destX < 0) {
    w += destX;
    sx -= destX;
    destX = 0;
  }
  if (destY < 0) {
    h += destY;
    sy -= destY;
    destY = 0;
  }
  w = std::min({w, frame.Width() - sx, target.Width() - destX});
  h = std::min({h, frame.Height() - sy, target.Height() - destY});
  if (w <= 0 || h <= 0) return false;
  const std::span<const Color32> from = frame.Pixels();
  std::span<Color32> to = target.MutablePixels();
  for (int row = 0; row < h; ++row) {
    const auto start = from.begin() + static_cast<std::ptrdiff_t>(sy + row) * frame.Width() + sx;
    std::copy(start, start + w, to.begin() + static_cast<std::ptrdiff_t>(destY + row) * target.Width() + destX);
  }
  return true;
}

}  // namespace quillow

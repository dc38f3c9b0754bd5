/*
 * Both overloads come down to one capture, named if it succeeded; a null texture is passed on, so
 * callers must check for it.
 */
#include "game/bugreport/ScreenshotTool.h"

#include "platform/core/World.h"
#include "platform/render/ScreenCapture.h"

namespace quillow {

std::shared_ptr<Texture> ScreenshotTool::TakeScreenshot() { return TakeScreenshot(World::Current()); }

std::shared_ptr<Texture> ScreenshotTool::TakeScreenshot(World& world) {
  auto texture = ScreenCapture::CaptureScreenshotAsTexture(world);
  if (texture) texture->SetName("Screenshot");
  return texture;
}

}  // namespace quillow

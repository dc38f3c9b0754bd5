/*
 * Holds the screen's size, kept at 1 pixel or more per side, and a safe area that follows a resize
 * only while it covers the whole screen.
 */
#include "platform/device/ScreenInfo.h"

#include <algorithm>

namespace quillow {

ScreenInfo::ScreenInfo(const DeviceConfig& config)
    : width_(std::max(1, config.screenWidth)), height_(std::max(1, config.screenHeight)), dpi_(config.dpi) {
  safeArea_ = config.safeArea.width > 0 && config.safeArea.height > 0
                  ? config.safeArea
                  : Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

void ScreenInfo::SetSize(int width, int height) {
  // Has to be compared before the size changes: on a resize to 1280x720 a full 1920x1080 area
  // follows, an inset one stays.
  const bool safeWasWhole = safeArea_ == Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  if (safeWasWhole) safeArea_ = Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

}  // namespace quillow

/*
 * Caches the screen's sides, the longer one as width; ScreenInfo keeps its sides at 1 or more, so
 * 0 can mean not read yet.
 */
#include "platform/device/ScreenSides.h"

#include <utility>

#include "platform/core/World.h"

namespace quillow {

void ScreenSides::ReadIfNeeded() {
  if (width_ != 0 && height_ != 0) return;
  width_ = static_cast<float>(world_->Screen().Width());
  height_ = static_cast<float>(world_->Screen().Height());
  if (height_ > width_) std::swap(width_, height_);
}

float ScreenSides::Width() {
  ReadIfNeeded();
  return width_;
}

float ScreenSides::Height() {
  ReadIfNeeded();
  return height_;
}

}  // namespace quillow

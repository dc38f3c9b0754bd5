/*
 * Holds the current screen size, dpi and safe area. Both size setters raise each side to at least
 * 1 and swap a safe area that does not fit for the whole screen. Every setter ends in Raise(), so
 * listeners run only once the new values are in place.
 */
#include "platform/device/ScreenInfo.h"

#include <algorithm>

#include "platform/device/ScreenShapeDefaults.h"

namespace quillow {

namespace {

constexpr float FALLBACK_DPI = 150;
constexpr float MILLIMETRES_PER_INCH = 25.4f;

Rect Whole(int width, int height) { return Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}; }

// An empty area fails here, which is how it comes to mean the whole screen. The half pixel
// forgives rounding: a right edge at 1080.4 still fits a width of 1080.
bool Fits(const Rect& area, int width, int height) {
  return area.width > 0 && area.height > 0 && area.x >= 0 && area.y >= 0 &&
         area.x + area.width <= static_cast<float>(width) + 0.5f &&
         area.y + area.height <= static_cast<float>(height) + 0.5f;
}

}  // namespace

ScreenInfo::ScreenInfo(const DeviceConfig& config)
    : width_(std::max(1, config.screenWidth)), height_(std::max(1, config.screenHeight)), dpi_(config.dpi) {
  safeArea_ = Fits(config.safeArea, width_, height_) ? config.safeArea : Whole(width_, height_);
  touchMillimetres_ = ScreenShapeDefaults::TouchTargetMillimetres(width_, height_, dpi_);
}

float ScreenInfo::PixelsOfMillimetres(float millimetres) const {
  const float dpi = dpi_ >= 25 && dpi_ <= 1000 ? dpi_ : FALLBACK_DPI;
  return millimetres / MILLIMETRES_PER_INCH * dpi;
}

void ScreenInfo::SetSize(int width, int height) {
  // Must be asked before the sides change: after growing from 1280x720 to 1920x1080, the old full
  // area would pass for a partial one and stay at 1280x720.
  const bool safeWasWhole = safeArea_ == Whole(width_, height_);
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  if (safeWasWhole || !Fits(safeArea_, width_, height_)) safeArea_ = Whole(width_, height_);
  Raise();
}

void ScreenInfo::SetSize(int width, int height, const Rect& safeArea) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  safeArea_ = Fits(safeArea, width_, height_) ? safeArea : Whole(width_, height_);
  Raise();
}

void ScreenInfo::SetSafeArea(const Rect& area) {
  safeArea_ = area;
  Raise();
}

void ScreenInfo::SetDpi(float dpi) {
  dpi_ = dpi;
  Raise();
}

void ScreenInfo::Raise() {
  // Counted before the call, so a listener already reads the new revision.
  ++revision_;
  Changed.Invoke();
}

}  // namespace quillow

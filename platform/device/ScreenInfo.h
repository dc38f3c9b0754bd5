#pragma once
#include "platform/core/MathUtil.h"
#include "platform/device/DeviceConfig.h"

namespace quillow {

// Screen size in pixels, dots per inch and the safe area. A windowed host updates it on resize.
class ScreenInfo {
 public:
  explicit ScreenInfo(const DeviceConfig& config);
  int Width() const { return width_; }
  int Height() const { return height_; }
  float Dpi() const { return dpi_; }
  Rect SafeArea() const { return safeArea_; }
  void SetSize(int width, int height);
  void SetSafeArea(const Rect& area) { safeArea_ = area; }
  void SetDpi(float dpi) { dpi_ = dpi; }

 private:
  int width_;
  int height_;
  float dpi_;
  Rect safeArea_;
};

}  // namespace quillow

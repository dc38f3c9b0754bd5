#pragma once
#include "platform/core/Event.h"
#include "platform/core/MathUtil.h"
#include "platform/device/DeviceConfig.h"

namespace quillow {

// Screen size in pixels, dots per inch and the safe area. A windowed host updates it on resize
// (and a device turned round swaps the sides); Changed is raised after every change, so what is
// laid out for the screen (cameras, menus, anchored panels) lays itself out again at once, before
// the next frame uses it.
class ScreenInfo {
 public:
  explicit ScreenInfo(const DeviceConfig& config);
  int Width() const { return width_; }
  int Height() const { return height_; }
  float Dpi() const { return dpi_; }
  Rect SafeArea() const { return safeArea_; }
  bool IsPortrait() const { return height_ > width_; }
  // Screen pixels of a length in millimetres at this screen's dpi; a dpi the device cannot
  // plausibly have (outside 25..1000, a TV box often reports 0) counts as 150.
  float PixelsOfMillimetres(float millimetres) const;
  // The smallest side in pixels of what a finger taps: 9 mm on a touch screen, 0 (no minimum)
  // on a television's 16 : 9 screen, which is played with its remote. Taken from the shape the
  // run started with, so a recording replays with the same layout.
  float TouchTargetPixels() const { return PixelsOfMillimetres(touchMillimetres_); }
  // A new size; a safe area that was the whole screen stays the whole screen, any other is kept
  // when it still fits and becomes the whole screen when it does not.
  void SetSize(int width, int height);
  // A new size with the safe area the device reports for it (empty: the whole screen).
  void SetSize(int width, int height, const Rect& safeArea);
  void SetSafeArea(const Rect& area);
  void SetDpi(float dpi);
  // Counts the changes, so a layout can tell whether it was made for the screen as it is now.
  int Revision() const { return revision_; }
  Event<> Changed;

 private:
  void Raise();

  int width_;
  int height_;
  float dpi_;
  Rect safeArea_;
  int revision_ = 0;
  float touchMillimetres_ = 0;
};

}  // namespace quillow

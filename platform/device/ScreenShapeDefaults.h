#pragma once
// What a device of a given screen shape reports when nothing else is said: its dots per inch
// and its safe area. The program's --screen takes these unless --dpi names another dpi.
//
//   shape (long side : short side)      dpi   safe area
//   2 : 1 and longer (phones)           400   less the camera cut-out and the home-button bar
//   about 4 : 3 (tablets)               264   the whole screen
//   about 16 : 10 (8-inch tablets)      216   the whole screen
//   16 : 9 at 3000 pixels and more (TV)   0   the whole screen (the box reports no dpi)
//   other shapes (16 : 9 windows)       160   the whole screen
//
// 16 : 9 at these dpi reads as a television: no touch target size (see TouchTargetMillimetres).
#include "platform/core/MathUtil.h"

namespace quillow {

class ScreenShapeDefaults {
 public:
  ScreenShapeDefaults() = delete;

  static float Dpi(int width, int height);
  // Empty (the whole screen) except on phones: there the camera's cut-out (24 dp) lies along the
  // top of a portrait screen and the left of a landscape one, and the virtual home button's bar
  // (48 dp) along the bottom of a portrait screen and the right of a landscape one.
  static Rect SafeArea(int width, int height, float dpi);
  static bool IsPhoneShape(int width, int height);
  // 9 mm, the smallest side of a touch target, on every screen a finger taps: the phone and
  // tablet shapes, and a 16 : 9 screen held in the hand (200 dpi and more, an older phone). 0 on
  // a 16 : 9 screen at a television's or a monitor's dpi (160, 0, about 100): a television is
  // not touched, its remote moves the focus from control to control.
  static float TouchTargetMillimetres(int width, int height, float dpi);
};

}  // namespace quillow

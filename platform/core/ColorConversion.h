#pragma once
// Hue, saturation and value (brightness) for colour pickers: h, s and v all in 0..1, hue going
// red, yellow, green, cyan, blue, magenta and back to red.
#include "platform/core/MathUtil.h"

namespace quillow {

struct HsvColor {
  float h = 0, s = 0, v = 0;
};

// Hue 0 and saturation 0 for greys (and black, whose saturation is 0 as well). Alpha is dropped.
HsvColor RGBToHSV(const Color& color);
// Hue wraps (1.25 is 0.25); saturation and value are clamped to 0..1. Alpha is 1.
Color HSVToRGB(float h, float s, float v);

}  // namespace quillow

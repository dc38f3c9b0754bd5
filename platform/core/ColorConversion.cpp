/*
 * Converts between RGB and hue, saturation and value, with hue as a fraction of a turn that is cut
 * into six equal sectors.
 */
#include "platform/core/ColorConversion.h"

#include <algorithm>
#include <cmath>

namespace quillow {

HsvColor RGBToHSV(const Color& color) {
  const float r = Clamp01(color.r), g = Clamp01(color.g), b = Clamp01(color.b);
  const float maxc = std::max({r, g, b});
  const float minc = std::min({r, g, b});
  const float delta = maxc - minc;
  HsvColor out;
  out.v = maxc;
  // Guards both divisions below: black has a maxc of 0, greys a delta of 0.
  if (maxc <= 0 || delta <= 0) return out;
  out.s = delta / maxc;
  float h;
  if (maxc == r) h = (g - b) / delta;
  else if (maxc == g) h = 2 + (b - r) / delta;
  else h = 4 + (r - g) / delta;
  h /= 6;
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083, which wraps to
  // 0.917.
  if (h < 0) h += 1;
  out.h = h >= 1 ? 0 : h;
  return out;
}

Color HSVToRGB(float h, float s, float v) {
  s = Clamp01(s);
  v = Clamp01(v);
  if (!std::isfinite(h)) h = 0;
  h -= std::floor(h);
  const float scaled = h * 6;
  // A tiny negative hue can round up to 1 above, making scaled 6; the modulo returns it to sector
  // 0.
  const int sector = static_cast<int>(scaled) % 6;
  const float f = scaled - std::floor(scaled);
  const float p = v * (1 - s);
  const float q = v * (1 - s * f);
  const float t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0:
      return {v, t, p, 1};
    case 1:
      return {q, v, p, 1};
    case 2:
      return {p, v, t, 1};
    case 3:
      return {p, q, v, 1};
    case 4:
      return {t, p, v, 1};
    default:
      return {v, p, q, 1};
  }
}

}  // namespace quillow

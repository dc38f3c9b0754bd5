/*
 * Guesses a device's dpi, safe area and touch target size from its pixel size alone, or with a
 * given dpi. All of it rests on the ratio of the longer to the shorter side, so turning a screen
 * round changes only where the safe area's margins lie.
 */
#include "platform/device/ScreenShapeDefaults.h"

#include <algorithm>
#include <cmath>

namespace quillow {

namespace {

constexpr float PHONE_RATIO = 1.9f;
constexpr float TABLET_RATIO = 1.45f;
constexpr float WIDE_TABLET_RATIO = 1.7f;
constexpr int TV_LONG_SIDE = 3000;
// A screen this dense is held in the hand: a television box reports 160 or nothing, a monitor
// about 100.
constexpr float HANDHELD_DPI = 200;
// Android's density-independent pixel is a pixel at 160 dpi.
constexpr float DP_DPI = 160;
constexpr float CUTOUT_DP = 24;
constexpr float HOME_BAR_DP = 48;

float Ratio(int width, int height) {
  const float longer = static_cast<float>(std::max(width, height));
  const float shorter = static_cast<float>(std::max(1, std::min(width, height)));
  return longer / shorter;
}

}  // namespace

bool ScreenShapeDefaults::IsPhoneShape(int width, int height) { return Ratio(width, height) >= PHONE_RATIO; }

float ScreenShapeDefaults::TouchTargetMillimetres(int width, int height, float dpi) {
  const float ratio = Ratio(width, height);
  // 1920x1080 (ratio 1.78) at 160 dpi gives 0, at 420 dpi 9 mm. A dpi above 1000 is not believed
  // and does not count as handheld.
  const bool television = ratio >= WIDE_TABLET_RATIO && ratio < PHONE_RATIO && !(dpi >= HANDHELD_DPI && dpi <= 1000);
  return television ? 0.0f : 9.0f;
}

float ScreenShapeDefaults::Dpi(int width, int height) {
  const float ratio = Ratio(width, height);
  if (ratio >= PHONE_RATIO) return 400;
  if (ratio < TABLET_RATIO) return 264;
  // The order matters, as each test relies on those before it: 2560x1600 (1.6) is no phone and not
  // below 1.45, so it gets 216.
  if (ratio < WIDE_TABLET_RATIO) return 216;
  if (std::max(width, height) >= TV_LONG_SIDE) return 0;
  return 160;
}

Rect ScreenShapeDefaults::SafeArea(int width, int height, float dpi) {
  if (!IsPhoneShape(width, height)) return {};
  const float density = (dpi >= 25 && dpi <= 1000 ? dpi : DP_DPI) / DP_DPI;
  const float cutout = std::round(CUTOUT_DP * density);
  const float bar = std::round(HOME_BAR_DP * density);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // A 1080x2400 screen at 400 dpi has density 2.5, so cutout 60 and bar 120: {0, 120, 1080, 2220}.
  // The bar is the y offset because y counts up from the bottom.
  if (height > width) return {0, bar, w, h - bar - cutout};
  return {cutout, 0, w - cutout - bar, h};
}

}  // namespace quillow

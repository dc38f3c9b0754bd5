/*
 * Converts colours between float channels and bytes, one channel at a time; what rounding loses
 * does not come back.
 */
#include "platform/render/Color32.h"

namespace quillow {
namespace {

std::uint8_t Quantise(float channel) {
  if (!(channel > 0)) return 0;  // also NaN
  // 0.5 gives 127.5, which becomes 128.
  return static_cast<std::uint8_t>(RoundToEvenInt(Clamp01(channel) * 255.0f));
}

}  // namespace

Color32 Color32::FromColor(const Color& color) {
  return {Quantise(color.r), Quantise(color.g), Quantise(color.b), Quantise(color.a)};
}

Color Color32::ToColor() const {
  constexpr float SCALE = 1.0f / 255.0f;
  return {r * SCALE, g * SCALE, b * SCALE, a * SCALE};
}

}  // namespace quillow

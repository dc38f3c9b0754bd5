#pragma once
// A colour with 8 bits per channel, as texture pixels and image codecs store it.
#include <cstdint>

#include "platform/core/MathUtil.h"

namespace quillow {

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  bool operator==(const Color32&) const = default;

  // Each channel clamped to 0..1, times 255, rounded to the nearest integer with halves to even,
  // so a colour set in a scene and its 8-bit pixel agree the same way on every platform.
  static Color32 FromColor(const Color& color);
  Color ToColor() const;
};

}  // namespace quillow

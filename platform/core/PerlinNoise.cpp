#include "platform/core/PerlinNoise.h"

#include <stb_perlin.h>

#include <algorithm>

namespace quillow {

float PerlinNoise(float x, float y) {
  // stb answers roughly -1..1; the game wants 0..1.
  const float n = stb_perlin_noise3(x, y, 0.0f, 0, 0, 0);
  return std::clamp(n * 0.5f + 0.5f, 0.0f, 1.0f);
}

}  // namespace quillow

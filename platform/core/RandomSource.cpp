#include "platform/core/RandomSource.h"

namespace quillow {

int RandomSource::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(engine_);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

float RandomSource::Value() {
  // 24 random bits give every float in [0, 1] with even spacing, both ends included.
  const auto bits = static_cast<std::uint32_t>(engine_() >> 40);
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

}  // namespace quillow

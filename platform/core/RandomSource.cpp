/*
 * Integer and float draws advance one shared engine, so their order decides the values, and its
 * state can be saved and restored as text.
 */
#include "platform/core/RandomSource.h"

#include <sstream>

namespace quillow {

int RandomSource::Range(int minInclusive, int maxExclusive) {
  // An empty range draws nothing, so the sequence stays where it was.
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(engine_);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

std::string RandomSource::State() const {
  std::ostringstream out;
  out << engine_;
  return out.str();
}

bool RandomSource::SetState(const std::string& state) {
  std::istringstream in(state);
  // Parsed into a spare engine, so engine_ changes only once the whole text has been accepted.
  std::mt19937_64 engine;
  in >> engine;
  if (in.fail()) return false;
  in >> std::ws;
  if (!in.eof()) return false;
  engine_ = engine;
  return true;
}

float RandomSource::Value() {
  // 24 random bits give every float in [0, 1] with even spacing, both ends included.
  const auto bits = static_cast<std::uint32_t>(engine_() >> 40);
  // The largest draw, 16777215, equals the divisor and gives exactly 1.
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

}  // namespace quillow

#pragma once
// The run's random source. Seeded from the world's configuration so a run can be repeated.
#include <cstdint>
#include <random>

namespace quillow {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 0) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  float Value();

 private:
  std::mt19937_64 engine_;
};

}  // namespace quillow

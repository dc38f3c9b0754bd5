#pragma once
// The run's random source. Seeded from the world's configuration so a run can be repeated.
#include <cstdint>
#include <random>
#include <string>

namespace quillow {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 0) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  // The engine's whole state as text, and back (false, state unchanged, for text that is not one),
  // so a replay can go on from where a run's random numbers stood.
  std::string State() const;
  bool SetState(const std::string& state);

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

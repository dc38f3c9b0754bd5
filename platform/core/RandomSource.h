#pragma once
// The run's random source. Seeded from the world's configuration so a run can be repeated.
#include <cstdint>
#include <memory>
#include <string>

namespace quillow {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 0);
  RandomSource(const RandomSource& other);
  RandomSource& operator=(const RandomSource& other);
  ~RandomSource();
  void Seed(std::uint64_t seed);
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
  // The engine (std::mt19937_64) lives in the .cpp, so that <random> is not pulled into every file
  // that reaches the run's random source through World.h.
  struct Engine;
  std::unique_ptr<Engine> engine_;
};

}  // namespace quillow

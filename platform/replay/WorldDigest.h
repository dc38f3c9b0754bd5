#pragma once
// A fingerprint of a run's state at one moment: the composed frame (drawn now) and every object's
// name, active states and transform. Two runs that show and hold the same get the same digest.
#include <cstdint>
#include <string>

namespace quillow {

class World;

class WorldDigest {
 public:
  static std::uint64_t Of(World& world);
  // Several digests (one per run of a recording) folded into one, in order.
  static std::uint64_t Combine(std::uint64_t sofar, std::uint64_t next);
  static constexpr std::uint64_t START = 0xcbf29ce484222325ull;
  // Sixteen lower-case hex digits.
  static std::string Hex(std::uint64_t digest);
};

}  // namespace quillow

#pragma once
// A fingerprint of what a save keeps of the game: the scene, the player's position, the carried
// items and the global variables. Two runs in the same game state get the same digest, whatever
// their frames, menus or timings; a save loaded in a fresh run gives the digest of the run that
// wrote it. Positions count to a tenth of a millimetre, so a position written to a save and read
// back is the same position.
#include <cstdint>
#include <string>

namespace quillow {

class Framework;

class GameStateDigest {
 public:
  GameStateDigest() = delete;

  static std::uint64_t Of(Framework& framework);
  // The same state as text, one fact a line ("scene Study", "player 1.2500 0.0000 -3.0000",
  // "item 4", "variable 2 bool true"): what a failing comparison prints.
  static std::string Describe(Framework& framework);
  // Sixteen lower-case hex digits.
  static std::string Hex(std::uint64_t digest);
};

}  // namespace quillow

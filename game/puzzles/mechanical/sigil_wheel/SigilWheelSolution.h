#pragma once
// How to solve the sigil wheel room, as a player would: turn the wheel by clicks on one half,
// then drag a piece onto the gate, piece after piece. The moves are data; the screen points to
// click and drag between are read from the room as it stands (through its main camera), so a
// player script works on any screen size.
//
// Timing a player must respect: a click while the wheel still turns is ignored, so clicks come
// at least CLICKINTERVAL seconds apart; a drag is a press on the piece, moves, and a release on
// the gate; the wheel answers "solved" SETTLESECONDS after the last release.
#include <string>
#include <vector>

#include "game/rooms/SigilWheelDemoScene.h"
#include "platform/core/MathUtil.h"

namespace quillow {

class World;

struct SigilWheelMove {
  enum class Kind { TurnWheel, PlacePiece };
  Kind kind = Kind::TurnWheel;
  // TurnWheel: clicks on the right half (clockwise) or the left half, how many.
  bool clockwise = true;
  int clicks = 0;
  // PlacePiece: the piece to drag from where it rests onto the gate.
  std::string piece;
};

class SigilWheelSolution {
 public:
  SigilWheelSolution() = delete;

  static constexpr float CLICKINTERVAL = 0.6f;
  static constexpr float SETTLESECONDS = 0.75f;
  static constexpr int DRAGFRAMES = 20;

  // Piece by piece in the room's order, turning the wheel the short way round (clockwise when
  // both ways are as long).
  static std::vector<SigilWheelMove> Moves(const SigilWheelDemoOptions& options = {});

  // Screen points, in pixels from the bottom left, in the room as it stands now. A point on the
  // wheel's right half (clockwise) or left half, clear of the gate and of locked pieces.
  static Vector2 WheelPoint(World& world, bool clockwise);
  // The centre of the named piece (0, 0 when there is no such piece or no camera).
  static Vector2 PiecePoint(World& world, const std::string& piece);
  // Where a piece picked up at its centre must be let go.
  static Vector2 GatePoint(World& world);
};

}  // namespace quillow

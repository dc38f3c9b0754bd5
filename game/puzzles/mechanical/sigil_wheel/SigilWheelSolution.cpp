/*
 * Plans the room's solution and finds the pixels at which to carry it out. The plan comes from the
 * options alone, by tracking the wheel index from piece to piece, while the point methods project
 * world positions through the main camera at the moment of the call.
 */
#include "game/puzzles/mechanical/sigil_wheel/SigilWheelSolution.h"

#include <algorithm>

#include "game/puzzles/mechanical/sigil_wheel/WheelPointer.h"
#include "platform/core/World.h"

namespace quillow {
namespace {

Vector2 OnScreen(World& world, const Vector3& point) {
  // Drops the depth. Without a camera the result is (0, 0), which a caller can't tell from a real
  // point in the bottom left corner.
  const auto screen = WheelPointer::ScreenPoint(world, point);
  return screen ? Vector2(screen->x, screen->y) : Vector2(0, 0);
}

}  // namespace

std::vector<SigilWheelMove> SigilWheelSolution::Moves(const SigilWheelDemoOptions& options) {
  std::vector<SigilWheelMove> moves;
  // The remainder keeps its sign in C++, so a start of -3 gives -3, then 5 after adding 8.
  int index = ((options.startIndex % 8) + 8) % 8;
  const int count = std::clamp(options.pieceCount, 0, SigilWheelDemoScene::MAXPIECES);
  for (int i = 0; i < count; ++i) {
    const int target = SigilWheelDemoScene::CorrectIndex(i);
    // From index 1 to target 6, forward is 5 and backward 3, so the move is three counterclockwise
    // clicks.
    const int forward = (target - index + 8) % 8;
    const int backward = (index - target + 8) % 8;
    if (forward != 0) {
      SigilWheelMove turn;
      turn.kind = SigilWheelMove::Kind::TurnWheel;
      turn.clockwise = forward <= backward;
      turn.clicks = turn.clockwise ? forward : backward;
      moves.push_back(turn);
    }
    index = target;
    SigilWheelMove place;
    place.kind = SigilWheelMove::Kind::PlacePiece;
    place.piece = SigilWheelDemoScene::PieceName(i);
    moves.push_back(place);
  }
  return moves;
}

Vector2 SigilWheelSolution::WheelPoint(World& world, bool clockwise) {
  // The lower half of the wheel: locked pieces stay under the gate at the top.
  const float r = SigilWheelDemoScene::WHEELRADIUS;
  const Vector3 offset{(clockwise ? 0.55f : -0.55f) * r, 0, -0.35f * r};
  return OnScreen(world, SigilWheelDemoScene::WheelCentre() + offset);
}

Vector2 SigilWheelSolution::PiecePoint(World& world, const std::string& piece) {
  GameObject* object = world.Find(piece);
  return object ? OnScreen(world, object->GetTransform().Position()) : Vector2(0, 0);
}

Vector2 SigilWheelSolution::GatePoint(World& world) { return OnScreen(world, SigilWheelDemoScene::GatePosition()); }

}  // namespace quillow

#pragma once
// What a number button hands to CirclePuzzleController::ClickedButton: the piece it creates
// (number and colour), the wheels it highlights and where the piece appears.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"

namespace quillow {

class CirclePuzzleController;
class CirclePuzzleMovingPiece;
class CirclePuzzleTargetPos;
class CirclePuzzleWheel;

class CirclePuzzleButton : public Component {
 public:
  Ref<CirclePuzzleController> Cpc;
  // 0 or less creates no piece.
  int number = 0;
  // With more than one entry the button creates nothing.
  std::vector<Ref<CirclePuzzleMovingPiece>> movingPieces;
  Color wheelHighlightColor = Color::White();
  // The first one receives the piece.
  std::vector<Ref<CirclePuzzleWheel>> AttachedWheels;
  // In the frame of the first attached wheel's parent.
  Vector3 SpawnPoint{0, 0, 0};
  // The target at the spawn point; while its first slot is taken no piece is created.
  Ref<CirclePuzzleTargetPos> targetPos;
};

}  // namespace quillow

#pragma once
// What a centre arrow hands to CirclePuzzleController::ClickedCenterArrowButtons: the junction
// whose piece moves, and the wheel it moves to.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace quillow {

class CirclePuzzleTargetPos;
class CirclePuzzleWheel;

class CirclePuzzleCenterArrowBtn : public Component {
 public:
  Ref<CirclePuzzleTargetPos> objButton;
  Ref<CirclePuzzleWheel> objWheel;
};

}  // namespace quillow

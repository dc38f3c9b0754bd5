#pragma once
// One finger on the screen, as the input manager reports it for the current frame.
#include "platform/core/MathUtil.h"

namespace quillow {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  // Screen pixels, origin bottom-left.
  Vector2 position{0, 0};
  // Movement since the previous frame, in screen pixels.
  Vector2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace quillow

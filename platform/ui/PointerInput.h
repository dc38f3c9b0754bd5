#pragma once
// The pointer as the user interface reads it each frame: the mouse (position in screen pixels,
// origin bottom left; buttons pressed, held and released this frame) and the touches on the
// screen. world.Get<PointerInput>().
#include <vector>

#include "platform/core/MathUtil.h"

namespace quillow {

class World;

class PointerInput {
 public:
  enum class Phase { Began, Moved, Stationary, Ended, Canceled };
  struct TouchPoint {
    int fingerId = 0;
    Vector2 position{0, 0};
    Phase phase = Phase::Began;
  };

  explicit PointerInput(World& world);

  Vector2 MousePosition() const { return mouse_; }
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  bool GetMouseButton(int button) const;
  const std::vector<TouchPoint>& Touches() const { return touches_; }

  // Scripted input, taken over at the next frame's input phase; pressed and released are derived
  // from the frame before.
  void SetMousePosition(Vector2 position) { nextMouse_ = position; }
  void SetMouseButton(int button, bool held);
  void SetTouches(std::vector<TouchPoint> touches) { nextTouches_ = std::move(touches); }

 private:
  static constexpr int BUTTONS = 3;
  void TakeInput();

  Vector2 mouse_{0, 0};
  Vector2 nextMouse_{0, 0};
  bool held_[BUTTONS] = {};
  bool wasHeld_[BUTTONS] = {};
  bool nextHeld_[BUTTONS] = {};
  std::vector<TouchPoint> touches_;
  std::vector<TouchPoint> nextTouches_;
};

}  // namespace quillow

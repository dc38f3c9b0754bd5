/*
 * Holds scripted input back until the input phase, so that what is read stays the same until the
 * next one.
 */
#include "platform/ui/PointerInput.h"

#include "platform/core/World.h"

namespace quillow {

PointerInput::PointerInput(World& world) {
  // The hook keeps this object's address, so the object must stay in place as long as the hook can
  // run.
  world.AddFrameHook(FramePhase::Input, [this] { TakeInput(); });
}

void PointerInput::TakeInput() {
  mouse_ = nextMouse_;
  for (int b = 0; b < BUTTONS; ++b) {
    // Saved before held_ is overwritten: a press held over two frames is down in the first only.
    wasHeld_[b] = held_[b];
    held_[b] = nextHeld_[b];
  }
  touches_ = nextTouches_;
  // A touch that began or ended is reported in one frame only; after that it stands or is gone.
  std::vector<TouchPoint> carried;
  for (TouchPoint t : nextTouches_) {
    if (t.phase == Phase::Ended || t.phase == Phase::Canceled) continue;
    if (t.phase == Phase::Began || t.phase == Phase::Moved) t.phase = Phase::Stationary;
    carried.push_back(t);
  }
  nextTouches_ = std::move(carried);
}

void PointerInput::SetMouseButton(int button, bool held) {
  if (button >= 0 && button < BUTTONS) nextHeld_[button] = held;
}

bool PointerInput::GetMouseButtonDown(int button) const {
  return button >= 0 && button < BUTTONS && held_[button] && !wasHeld_[button];
}

bool PointerInput::GetMouseButtonUp(int button) const {
  return button >= 0 && button < BUTTONS && !held_[button] && wasHeld_[button];
}

bool PointerInput::GetMouseButton(int button) const { return button >= 0 && button < BUTTONS && held_[button]; }

}  // namespace quillow

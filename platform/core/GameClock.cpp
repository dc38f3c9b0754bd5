#include "platform/core/GameClock.h"

#include <algorithm>

namespace quillow {

int GameClock::BeginFrame(float frameSeconds, double realSeconds) {
  frameSeconds = std::max(0.0f, frameSeconds);
  ++frameCount_;
  unscaledDeltaTime_ = frameSeconds;
  unscaledTime_ += frameSeconds;
  realtime_ += std::max(0.0, realSeconds);
  deltaTime_ = frameSeconds * timeScale_;
  time_ += deltaTime_;
  // Fixed steps follow scaled time; a long frame runs at most a handful so a stall cannot snowball.
  fixedAccumulator_ += deltaTime_;
  int steps = 0;
  constexpr int MAX_FIXED_STEPS_PER_FRAME = 8;
  while (fixedAccumulator_ + 1e-9 >= fixedDeltaTime_ && steps < MAX_FIXED_STEPS_PER_FRAME) {
    fixedAccumulator_ -= fixedDeltaTime_;
    ++steps;
  }
  if (steps == MAX_FIXED_STEPS_PER_FRAME) fixedAccumulator_ = std::min<double>(fixedAccumulator_, fixedDeltaTime_);
  // The steps due end where game time stands less what is left over for the next frame, so the
  // fixed clock keeps up with game time even after a stall dropped steps.
  fixedTime_ = std::min(time_, time_ - fixedAccumulator_) - steps * static_cast<double>(fixedDeltaTime_);
  return steps;
}

}  // namespace quillow

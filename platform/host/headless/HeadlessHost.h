#pragma once
// Runs a World without a window: a fixed frame time, frames stepped on request. Input is scripted
// through the engine's input services before each step.
#include <memory>

#include "platform/core/World.h"

namespace quillow {

class HeadlessHost {
 public:
  explicit HeadlessHost(WorldConfig config = {}, float frameSeconds = 1.0f / 60.0f);

  World& GetWorld() { return *world_; }
  float FrameSeconds() const { return frameSeconds_; }
  void SetFrameSeconds(float seconds) { frameSeconds_ = seconds > 0 ? seconds : frameSeconds_; }

  void StepFrame();
  void StepFrames(int count);
  // Steps whole frames until at least this much unscaled time has gone by.
  void StepSeconds(double seconds);
  // Steps until the condition holds or maxFrames have gone by; true if it held.
  template <class F>
  bool StepUntil(F condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      StepFrame();
    }
    return condition();
  }

 private:
  std::unique_ptr<World> world_;
  float frameSeconds_;
};

}  // namespace quillow

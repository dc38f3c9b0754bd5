#pragma once
// Runs a World without a window: a fixed frame time, frames stepped on request. Input is scripted
// through the engine's input services before each step.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string_view>
#include <thread>

#include "platform/core/World.h"

namespace quillow {

class HeadlessHost {
 public:
  explicit HeadlessHost(WorldConfig config = {}, float frameSeconds = 1.0f / 60.0f);

  World& GetWorld() { return *world_; }
  float FrameSeconds() const { return frameSeconds_; }
  void SetFrameSeconds(float seconds) { frameSeconds_ = seconds > 0 ? seconds : frameSeconds_; }

  // One frame at the fixed frame time (recorded with its input when an InputRecorder is on).
  void StepFrame();
  // Text typed on a keyboard, handed to the focused input field before the next frame, as the
  // window does; true if a field took it.
  bool TypeText(std::string_view text);
  void StepFrames(int count);
  // Steps whole frames until at least this much unscaled time has gone by.
  void StepSeconds(double seconds);
  // Writes the composed frame of this moment as a PNG (drawn first if this frame was not).
  bool WriteFramePng(const std::filesystem::path& path);
  // Steps until the condition holds or maxFrames have gone by; true if it held.
  template <class F>
  bool StepUntil(F condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      StepFrame();
    }
    return condition();
  }
  // For work that finishes in wall-clock time (background jobs, a local server): steps frames,
  // pausing a millisecond between them, until the condition holds or the timeout has passed.
  template <class F>
  bool StepUntilRealTime(F condition, double timeoutSeconds = 10.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      StepFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

 private:
  std::unique_ptr<World> world_;
  float frameSeconds_;
};

}  // namespace quillow

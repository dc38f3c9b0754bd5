#pragma once
// Game time for one run. Scaled time stops while the time scale is 0; unscaled and real time
// always go on. The host says how long each frame took.
#include <cstdint>

namespace quillow {

class GameClock {
 public:
  // Game time in seconds (scaled).
  double Time() const { return time_; }
  float DeltaTime() const { return deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  double UnscaledTime() const { return unscaledTime_; }
  double RealtimeSinceStartup() const { return realtime_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0 ? step : fixedDeltaTime_; }
  // Frames begun so far; the first frame is 1.
  std::int64_t FrameCount() const { return frameCount_; }
  // Seconds of scaled time since the last fixed step (0 <= x < fixed step).
  bool InFixedStep() const { return inFixedStep_; }

  // Called by the world at the start of every frame. Returns the number of fixed steps due.
  int BeginFrame(float frameSeconds, double realSeconds);
  void SetInFixedStep(bool inStep) { inFixedStep_ = inStep; }

 private:
  double time_ = 0;
  double unscaledTime_ = 0;
  double realtime_ = 0;
  double fixedAccumulator_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  float fixedDeltaTime_ = 0.02f;
  std::int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace quillow

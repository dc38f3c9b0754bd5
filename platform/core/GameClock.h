#pragma once
// Game time for one run. Scaled time stops while the time scale is 0; unscaled and real time
// always go on. The host says how long each frame took.
#include <cstdint>

namespace quillow {

class GameClock {
 public:
  // Game time in seconds (scaled). Inside a fixed step it is that step's own time (FixedTime()).
  double Time() const { return inFixedStep_ ? fixedTime_ : time_; }
  // This frame's scaled time; inside a fixed step, the fixed step's length.
  float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  double UnscaledTime() const { return unscaledTime_; }
  double RealtimeSinceStartup() const { return realtime_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0 ? step : fixedDeltaTime_; }
  // Game time at the end of the latest fixed step (steps are fixed-length slices of game time;
  // what is left over waits for the next frame). Never ahead of the frame's game time.
  double FixedTime() const { return fixedTime_; }
  // Frames begun so far; the first frame is 1.
  std::int64_t FrameCount() const { return frameCount_; }
  // Whether the world is running a fixed step (fixed updates and the contacts after them).
  bool InFixedStep() const { return inFixedStep_; }

  // Called by the world at the start of every frame. Returns the number of fixed steps due.
  int BeginFrame(float frameSeconds, double realSeconds);
  // Called by the world around each fixed step: game time moves on by one fixed step.
  void BeginFixedStep() {
    fixedTime_ += fixedDeltaTime_;
    inFixedStep_ = true;
  }
  void EndFixedStep() { inFixedStep_ = false; }

  // Where the clock stands between two frames. A replay of a scene recorded part-way through a run
  // starts its clock there, so the scene sees the same times and frame numbers again.
  struct Moment {
    double time = 0, fixedTime = 0, unscaledTime = 0, realtime = 0, fixedAccumulator = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    std::int64_t frameCount = 0;
  };
  Moment Now() const {
    return {time_,      fixedTime_,         unscaledTime_, realtime_,  fixedAccumulator_,
            deltaTime_, unscaledDeltaTime_, timeScale_,    frameCount_};
  }
  void Resume(const Moment& m) {
    time_ = m.time;
    fixedTime_ = m.fixedTime;
    unscaledTime_ = m.unscaledTime;
    realtime_ = m.realtime;
    fixedAccumulator_ = m.fixedAccumulator;
    deltaTime_ = m.deltaTime;
    unscaledDeltaTime_ = m.unscaledDeltaTime;
    SetTimeScale(m.timeScale);
    frameCount_ = m.frameCount;
  }

 private:
  double time_ = 0;
  double fixedTime_ = 0;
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

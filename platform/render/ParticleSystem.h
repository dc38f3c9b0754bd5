#pragma once
// A particle effect. No particles are drawn by the software renderer; the effect keeps the state
// the game drives: playing, paused or stopped, and how far into its cycle it is in game time.
// Removing an effect is destroying the component (world.Destroy(component)).
#include "platform/core/Behaviour.h"

namespace quillow {

class ParticleSystem : public Behaviour {
 public:
  // Starts, or resumes a paused effect where it stood.
  void Play();
  // Freezes the effect; Play resumes it.
  void Pause();
  // Ends the effect; the next Play starts it from the beginning.
  void Stop();

  bool IsPlaying() const { return state_ == State::Playing; }
  bool IsPaused() const { return state_ == State::Paused; }
  bool IsStopped() const { return state_ == State::Stopped; }

  // Plays whenever its object becomes active, on by default.
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  // A looping effect plays until stopped; otherwise it stops once Duration has passed.
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float Duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds > 0 ? seconds : 0; }
  // Game seconds since the effect started (wrapped into the cycle for a looping effect).
  float Time() const { return time_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class State { Stopped, Playing, Paused };
  State state_ = State::Stopped;
  bool playOnAwake_ = true;
  bool loop_ = true;
  float duration_ = 5;
  float time_ = 0;
};

}  // namespace quillow

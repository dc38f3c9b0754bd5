#pragma once
// Plays named animation states on an object. No clips are sampled in this engine: what the game
// sees is the state it asked for last and the parameters it set, which read back as set.
// Triggers stay set until ResetTrigger, as nothing consumes them here.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace quillow {

class Animator : public Component {
 public:
  // Switches to the state at once. The layer and start time are kept for the reader.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
  // The state played last; empty before the first Play.
  const std::string& CurrentState() const { return currentState_; }
  bool IsInState(std::string_view stateName) const { return currentState_ == stateName; }
  int CurrentLayer() const { return currentLayer_; }
  float StartTime() const { return startTime_; }
  // How many times Play was called, so replaying the same state can be told apart.
  std::int64_t PlayCount() const { return playCount_; }

  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // Parameters that were never set read as false or 0.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

 private:
  template <class T>
  using Table = std::map<std::string, T, std::less<>>;

  std::string currentState_;
  int currentLayer_ = -1;
  float startTime_ = 0;
  std::int64_t playCount_ = 0;
  float speed_ = 1;
  Table<bool> bools_;
  Table<float> floats_;
  Table<int> integers_;
  Table<bool> triggers_;
};

}  // namespace quillow

#pragma once
// Plays a sound object, or stops it.
#include "platform/core/Ref.h"
#include "platform/framework/Action.h"

namespace quillow {

class Sound;

class ActionPlaySound : public Action {
 public:
  ActionPlaySound();
  explicit ActionPlaySound(Sound* target, bool playIt = true);

  Ref<Sound> sound;
  bool play = true;

  float Run() override;
};

}  // namespace quillow

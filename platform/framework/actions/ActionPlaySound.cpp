/*
 * Starts or stops the Sound it refers to, resolved when the action runs; without a target it does
 * nothing. Both constructors set the same labels through delegation.
 */
#include "platform/framework/actions/ActionPlaySound.h"

#include "platform/framework/Sound.h"

namespace quillow {

ActionPlaySound::ActionPlaySound() {
  category = ActionCategory::Sound;
  title = "Play";
  description = "Plays a sound object, or stops it.";
}

ActionPlaySound::ActionPlaySound(Sound* target, bool playIt) : ActionPlaySound() {
  sound = Ref<Sound>(target);
  play = playIt;
}

float ActionPlaySound::Run() {
  if (Sound* target = sound.Get()) {
    if (play) target->Play();
    else target->Stop();
  }
  return 0;
}

}  // namespace quillow

#pragma once
// A light that flashes at random moments: after a random wait of game time it goes dark, the
// sound plays, the light rises quickly towards 0.4 and then fades slowly out below 0, and it all
// starts again. Decided once when the object is made: with no light, or Enabled false, it never
// flashes; setting Enabled to false later ends the loop before its next wait.
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Light.h"

namespace quillow {

class Lightning : public Behaviour {
 public:
  Ref<Light> TargetLight;
  bool Enabled = true;
  float MinWaitTime = 2;
  float MaxWaitTime = 6;
  Ref<AudioSource> Sound;

  void OnEnable() override;

  // The flash's steps, per frame: towards 0.4 by clamp(15 dt) of the distance until at least 0.3,
  // then towards -0.1 by clamp(3 dt) until 0 or below.
  static constexpr float RISETARGET = 0.4f;
  static constexpr float RISEEND = 0.3f;
  static constexpr float RISERATE = 15.0f;
  static constexpr float FALLTARGET = -0.1f;
  static constexpr float FALLRATE = 3.0f;

 private:
  Routine Flashes();
  bool begun = false;
};

}  // namespace quillow

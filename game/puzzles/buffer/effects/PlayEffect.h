#pragma once
// Spawns a copy of an effect at a node every OverrideTime seconds of game time (1.5 s when it is
// 0 or less), tested once per frame, counting from the last spawn: a long frame spawns one copy,
// never a burst to catch up.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace quillow {

class PlayEffect : public Behaviour {
 public:
  static constexpr float DEFAULTINTERVAL = 1.5f;

  Template Effect;
  // Where and how the copy is placed: this object's world position and rotation.
  Ref<GameObject> Node;
  float OverrideTime = 0;

  void Awake() override;
  void Update() override;

  double LastSpawnTime() const { return m_Time; }

 private:
  double m_Time = 0;
};

}  // namespace quillow

#pragma once
// Keeps an object of the buffer level over the camera (x and z of the camera, its own height,
// z pushed by zOffset), such as a backdrop that must always fill the view. Until the player
// character is found it does nothing but look for her.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace quillow {

class GameObject;

class BufferStreamFollowPlayer : public Behaviour {
 public:
  // Scene settings: the camera's object, the z offset, whether it moves at all.
  Ref<GameObject> camT;
  float zOffset = 0;
  bool followPlayer = true;

  // Taken when it first becomes active (the player again whenever she is missing).
  Ref<GameObject> cT;
  Ref<GameObject> playerT;

  void Start() override;
  void Update() override;

 private:
  void FindPlayer();
};

}  // namespace quillow

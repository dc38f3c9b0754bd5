#pragma once
// A hologhoul of the buffer level. It stands at home until its trigger senses a dropped shield
// ("HoloShield" whose `dropped` is set), then walks to the shields it sensed, the first first,
// and home again once none is left. Its light is on while it walks. Its catching zone is a
// HologhoulHitDetector on another object, which calls HitDaroraraz().
//
//   At home   standing, checkNextStep false   -> a dropped shield is sensed: Choosing
//   Choosing  standing, checkNextStep true    -> next frame: Chasing if a target is left, else Returning
//   Chasing   walking to the first target     -> the walk ends or ShieldDissapeared(): Choosing
//   Returning walking home, checkNextStep false -> home: At home; a shield is sensed: Choosing
//
// The component may sit on the walking character's object or below it (with its own sensing
// trigger); `hologhoul` names the character.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"

namespace quillow {

class BufferStreamPuzzleController;
class Character;
class HolobaitShield;
class Light;

class HologhoulMovement : public Behaviour {
 public:
  // A target this close to the character (over x and z) counts as reached.
  static constexpr float REACHEDDISTANCE = 0.2f;

  // Scene settings.
  Ref<Character> hologhoul;
  Ref<Light> cLight;

  // State.
  Vector3 startPos{0, 0, 0};
  Vector3 targetPos{0, 0, 0};
  std::vector<Ref<HolobaitShield>> targets;
  bool checkNextStep = false;
  Ref<BufferStreamPuzzleController> bufferStreamController;

  // Its shield is gone: it stops where it is and forgets what is gone.
  void ShieldDissapeared();
  // Its catching zone touched Daroraraz.
  void HitDaroraraz();
  bool isInTargets(const HolobaitShield* tar) const;
  // Drops every target that was destroyed or that lies within reach of the character.
  void CleanTargets();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace quillow

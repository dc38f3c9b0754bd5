#pragma once
// The simpler hologhoul some buffer scenes use instead of HologhoulMovement. It remembers the
// positions of dropped shields whose object name contains "Holobait", walks to the first one a
// second (game time) after it stands still, again and again while the target is kept, and walks
// home a second after scene scripting tells it the shield is gone. It reports nothing to the
// level's controller.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace quillow {

class Character;
class HolobaitShield;
class Light;

class HologhoulPuzzleLogic : public Behaviour {
 public:
  static constexpr float DELAYSECONDS = 1.0f;
  // It only starts at once when it stands this close to home (full distance).
  static constexpr float HOMEDISTANCE = 1.0f;
  // Two positions are the same target below this squared distance.
  static constexpr float SAMETARGETSQR = 9.9999994e-11f;

  // Scene settings.
  Ref<Character> hologhoul;
  Ref<Light> cLight;

  // State.
  Vector3 startPos{0, 0, 0};
  Vector3 targetPos{0, 0, 0};
  bool isMoving = false;
  std::vector<Vector3> targets;
  bool waitingForDelayCommand = false;
  Ref<HolobaitShield> currentTarget;

  // For scene scripting: the shield is gone, it goes home after the delay.
  void ShieldDissapeared();
  // For scene scripting: it caught Daroraraz.
  void HitDaroraraz();
  bool isInTargets(const Vector3& pos) const;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  Routine DelayedWalkTo(Vector3 goal);
  Routine DelayedWalkHome();
  void Walk(const Vector3& point);
};

}  // namespace quillow

#pragma once
// Daroraraz's click navigation in the buffer level, on a child of her object (the parent is what
// moves). A click near her (or the gamepad's select button) sends her onto the clicked point only
// when a downward ray from it finds an unlocked section; a click on her own feet while she
// carries a shield drops it there as bait. It hears the chase's three messages: "ShowShield",
// "RegisterCheckpoint" (a position) and "JumpToCheckpoint", a fade out and back in at her last
// checkpoint.
//
// The object must stand upright: the section ray goes against its up axis.
#include "platform/core/Behaviour.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace quillow {

class GameObject;
class Sound;
class SpriteRenderer;

class DaroRarazBufferNavigation : public Behaviour {
 public:
  // Flat distances from her: a click closer than DROPDISTANCE drops the carried shield, one closer
  // than REACHDISTANCE may move her.
  static constexpr float DROPDISTANCE = 0.2f;
  static constexpr float REACHDISTANCE = 3.2f;
  static constexpr float RAYLENGTH = 100.0f;
  static constexpr float WALKSPEEDSCALE = 2.0f;
  static constexpr float DEBUGWALKSPEEDSCALE = 7.0f;
  static constexpr float FADESECONDS = 0.3f;
  static constexpr float MOVESECONDS = 0.1f;

  // Scene settings.
  Template shieldTemplate;
  Ref<SpriteRenderer> shieldSprite;
  Ref<SpriteRenderer> darorarazSprite;
  float GoBackToCheckPointDelay = 1.0f;
  bool CanMove = true;
  bool DebugAllowMovement = false;
  // Played when she lays a shield down, and when a checkpoint other than the one she had becomes
  // hers (not for the first one she starts on). Either may be empty.
  Ref<Sound> dropSound;
  Ref<Sound> checkpointSound;

  // State.
  bool caryingShield = false;
  // The object that moves as Daroraraz: this object's parent, taken when it first becomes active.
  Ref<GameObject> transformParent;
  Vector3 checkpointPoint{0, 0, 0};
  bool isClickingEnabledPart = false;
  bool hasCheckpoint = false;

  void ShowShield();
  void HideShield();
  void RegisterCheckpoint(const Vector3& tPos);
  void JumpToCheckpoint();
  void DropShield();
  // For scene scripting: clicks no longer move her, for good, and she stops.
  void StopMovementAndLock();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SetShieldAlpha(float alpha);
};

}  // namespace quillow

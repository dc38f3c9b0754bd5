#pragma once
// A character that walks or runs along paths: the player (isPlayer) or anyone else. It moves in
// its per-frame update, in game time, towards each point of its path in turn.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MathUtil.h"

namespace quillow {

enum class CharacterState { Idle, Move, Decelerate };

class Character : public Behaviour {
 public:
  bool isPlayer = false;
  // Which player this is, when the game has several.
  int playerID = 0;
  // Units per second.
  float walkSpeed = 2.0f;
  float runSpeed = 4.0f;
  // Both speeds are scaled by this.
  float walkSpeedScale = 1.0f;
  // How fast a decelerating character slows down: the share of full speed lost per second.
  float deceleration = 5.0f;

  // Walks (or runs) to a point, around obstacles when usePathfinding is set. A point that cannot
  // be reached leaves the character where it is. Walks keep the character's own height: only the
  // point's x and z count, for the way and for the arrival.
  void MoveToPoint(const Vector3& point, bool run = false, bool usePathfinding = true);
  // Walks through the points in order.
  void MoveAlongPoints(const std::vector<Vector3>& points, bool run = false);
  // Stops at once where the character is.
  void EndPath();
  bool IsMovingAlongPath() const { return !path_.empty(); }
  bool IsRunning() const { return run_ && !path_.empty(); }
  // The points still ahead, the next one first.
  const std::vector<Vector3>& PathPoints() const { return path_; }

  // Idle, moving, or slowing down to a stop. Setting Decelerate on a moving character makes it
  // slow down and end its path; setting Idle stops it.
  CharacterState GetState() const { return state_; }
  void SetState(CharacterState state);

  Vector3 Position() const;

  void Update() override;
  void OnDisable() override { EndPath(); }

 private:
  std::vector<Vector3> path_;
  CharacterState state_ = CharacterState::Idle;
  float speedFactor_ = 1.0f;
  bool run_ = false;
};

}  // namespace quillow

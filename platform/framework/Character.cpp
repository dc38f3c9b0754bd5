#include "platform/framework/Character.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {

Vector3 Character::Position() const { return GetTransform().Position(); }

void Character::MoveToPoint(const Vector3& point, bool run, bool usePathfinding) {
  if (usePathfinding) MoveAlongPoints(GetWorld().Get<Framework>().Navigation().GetPointsArray(Position(), point), run);
  else MoveAlongPoints({point}, run);
}

void Character::MoveAlongPoints(const std::vector<Vector3>& points, bool run) {
  path_ = points;
  run_ = run;
  speedFactor_ = 1.0f;
  state_ = path_.empty() ? CharacterState::Idle : CharacterState::Move;
}

void Character::EndPath() {
  path_.clear();
  state_ = CharacterState::Idle;
  speedFactor_ = 1.0f;
}

void Character::SetState(CharacterState state) {
  if (state == CharacterState::Idle) EndPath();
  else if (!path_.empty()) state_ = state;
}

void Character::Update() {
  if (path_.empty()) return;
  World& world = GetWorld();
  const float dt = world.Clock().DeltaTime();
  if (state_ == CharacterState::Decelerate) {
    speedFactor_ -= deceleration * dt;
    if (speedFactor_ <= 0) {
      EndPath();
      return;
    }
  }
  const float accuracy = std::clamp(world.Get<Framework>().Settings().destinationAccuracy, 0.0f, 1.0f);
  // The last point counts as reached this close: 0 at full accuracy, 0.1 units at 0.9.
  const float arrival = 1.0f - accuracy;
  float step = (run_ ? runSpeed : walkSpeed) * walkSpeedScale * speedFactor_ * dt;
  Transform& transform = GetTransform();
  Vector3 position = transform.Position();
  while (!path_.empty() && step > 0) {
    // Walks go over the ground: the character keeps its own height whatever height the point
    // was given at (a click seen from above lands at the camera's height), and both the way and
    // the arrival are measured over x and z.
    const Vector3 target{path_.front().x, position.y, path_.front().z};
    const float distance = glm::length(target - position);
    const bool last = path_.size() == 1;
    if (last && distance <= arrival) {
      path_.clear();
      break;
    }
    if (step >= distance) {
      position = target;
      step -= distance;
      path_.erase(path_.begin());
      continue;
    }
    position += (target - position) / distance * step;
    step = 0;
  }
  transform.SetPosition(position);
  if (path_.empty()) EndPath();
}

}  // namespace quillow

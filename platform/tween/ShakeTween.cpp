#include "platform/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace quillow {

namespace {

Vector3 RandomDirection(RandomSource& random) {
  // Uniform over the sphere: height uniform in -1..1, angle uniform around it.
  const float z = random.Range(-1.0f, 1.0f);
  const float angle = random.Range(0.0f, glm::two_pi<float>());
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

// Some unit vector at right angles to the given unit vector, drawn at random.
Vector3 RandomPerpendicular(RandomSource& random, const Vector3& direction) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const Vector3 axis = glm::cross(direction, RandomDirection(random));
    const float length = glm::length(axis);
    if (length > 1e-3f) return axis / length;
  }
  const Vector3 fallback = std::fabs(direction.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
  return glm::normalize(glm::cross(direction, fallback));
}

}  // namespace

ShakeTween::ShakeTween(GameObject& target, float duration, const ShakeSettings& settings)
    : TweenCore(TweenTarget(target), duration), object_(&target), settings_(settings) {
  // A shake keeps an even beat; easing would bunch its steps.
  SetEase(Ease::Linear);
  settings_.randomness = std::clamp(settings_.randomness, 0.0f, 180.0f);
  settings_.vibrato = std::max(0, settings_.vibrato);
}

void ShakeTween::Startup() {
  RandomSource& random = object_->GetWorld().Random();
  const int steps = std::max(2, static_cast<int>(static_cast<float>(settings_.vibrato) * Duration()));
  points_.assign(static_cast<std::size_t>(steps) + 1, Vector3(0, 0, 0));
  Vector3 direction = RandomDirection(random);
  for (int i = 1; i < steps; ++i) {
    if (i > 1) {
      // Straight back, turned aside by up to the randomness.
      const float turn = random.Range(-settings_.randomness, settings_.randomness);
      direction = AngleAxis(turn, RandomPerpendicular(random, direction)) * -direction;
    }
    const float amplitude = settings_.fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(steps - 1) : 1.0f;
    points_[static_cast<std::size_t>(i)] = direction * settings_.strength * amplitude;
  }
  rest_ = object_->GetTransform().LocalPosition();
  lastWritten_ = rest_;
}

void ShakeTween::Apply(float fraction) {
  const int steps = static_cast<int>(points_.size()) - 1;
  if (steps < 1) return;
  const float along = std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(steps);
  const int step = std::min(static_cast<int>(along), steps - 1);
  const float within = along - static_cast<float>(step);
  const auto index = static_cast<std::size_t>(step);
  const Vector3 offset = points_[index] + (points_[index + 1] - points_[index]) * within;
  Transform& transform = object_->GetTransform();
  // If something else has set the position since the last write (a move joined with the shake),
  // that position is the new rest point; otherwise the rest point stays, exactly.
  const Vector3 current = transform.LocalPosition();
  if (current != lastWritten_) rest_ = current;
  lastWritten_ = settings_.snapping ? glm::round(rest_ + offset) : rest_ + offset;
  transform.SetLocalPosition(lastWritten_);
}

}  // namespace quillow

#include "platform/core/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quillow {

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool VectorsEqual(const Vector3& a, const Vector3& b) {
  const Vector3 d = a - b;
  return glm::dot(d, d) < VECTOR_EQUALITY_SQR;
}

bool VectorsEqual(const Vector2& a, const Vector2& b) {
  const Vector2 d = a - b;
  return glm::dot(d, d) < VECTOR_EQUALITY_SQR;
}

bool IsZero(const Vector3& v) { return glm::dot(v, v) < VECTOR_EQUALITY_SQR; }

float FlatDistance(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

float RoundToEven(float value) {
  // Worked out by hand so the answer never depends on the floating-point environment's rounding
  // mode (and the environment is neither read nor changed: this runs for every pixel written).
  // From 2^23 on every float is a whole number; adding zero keeps those, the infinities and NaN
  // as nearbyint does (a signalling NaN comes back quiet).
  constexpr float WHOLE_FROM = 8388608.0f;
  if (!(std::fabs(value) < WHOLE_FROM)) return value + 0.0f;
  // Truncation and the difference are exact here, whatever the mode.
  const auto truncated = static_cast<std::int32_t>(value);
  const float fraction = value - static_cast<float>(truncated);
  const float distance = std::fabs(fraction);
  // One step away from zero past a half, and at a half from an odd neighbour (no branches: the
  // fractions of painted colours are all over the place).
  const bool away = (distance > 0.5f) | ((distance == 0.5f) & ((truncated & 1) != 0));
  const std::int32_t rounded = truncated + (away ? (fraction > 0 ? 1 : -1) : 0);
  // Keeps the sign of a value that rounds to zero (-0.4 gives -0), like nearbyint.
  return std::copysign(static_cast<float>(rounded), value);
}

int RoundToEvenInt(float value) { return static_cast<int>(RoundToEven(value)); }

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float Repeat(float t, float length) {
  if (length <= 0) return 0;
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float WrapDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  if (d == 0.0f) d = 0.0f;  // no negative zero
  return d;
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quaternion QuaternionFromEuler(const Vector3& e) {
  const Quaternion qx = glm::angleAxis(glm::radians(e.x), Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(glm::radians(e.y), Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(glm::radians(e.z), Vector3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

Vector3 EulerFromQuaternion(const Quaternion& q) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float m12 = m[2][1];
  const float sx = std::clamp(-m12, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0;
  float z = 0;
  if (std::fabs(sx) < 0.999999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  // Float noise from the matrix would turn a full turn into 359.99997; such angles read as 0.
  auto tidy = [](float radians) {
    const float d = WrapDegrees(glm::degrees(radians));
    return d > 360.0f - 1e-3f ? 0.0f : d;
  };
  return {tidy(x), tidy(y), tidy(z)};
}

}  // namespace quillow

#pragma once
// The vector types the game works in, and the few numeric rules the game relies on.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace quillow {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// Positions count as equal when their squared distance is below this.
inline constexpr float VECTOR_EQUALITY_SQR = 1e-10f;

// An axis-aligned rectangle in screen pixels or world units (x, y is the lower-left corner).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
  bool operator==(const Rect&) const = default;
};

// RGBA colour with float channels in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static Color White() { return {1, 1, 1, 1}; }
  static Color Black() { return {0, 0, 0, 1}; }
  static Color Clear() { return {0, 0, 0, 0}; }
  static Color Red() { return {1, 0, 0, 1}; }
  static Color Green() { return {0, 1, 0, 1}; }
  static Color Blue() { return {0, 0, 1, 1}; }
  static Color Lerp(const Color& a, const Color& b, float t);
};

bool VectorsEqual(const Vector3& a, const Vector3& b);
bool VectorsEqual(const Vector2& a, const Vector2& b);
bool IsZero(const Vector3& v);
// Distance over x and z only: the height of the two positions does not count.
float FlatDistance(const Vector3& a, const Vector3& b);
// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
float RoundToEven(float value);
int RoundToEvenInt(float value);
float Clamp01(float value);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
// Brings an angle in degrees into 0..360.
float WrapDegrees(float degrees);
// The signed shortest difference from one angle to another, in -180..180.
float DeltaAngle(float current, float target);

// Rotations use the engine convention: Euler angles in degrees applied z, then x, then y.
Quaternion QuaternionFromEuler(const Vector3& eulerDegrees);
// Euler angles in degrees, each brought into 0..360.
Vector3 EulerFromQuaternion(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);

}  // namespace quillow

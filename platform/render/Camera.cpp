/*
 * Picks the cameras to use and converts between screen pixels, world points and clip space. The
 * point conversions share EyeFrame for the camera's axes and HalfExtent for the view's size, and
 * the ray is built from two screen-to-world conversions. The matrices work out the same view
 * separately through glm, so a change to the view's size or orientation must be made in both
 * places, or clicks stop matching the picture.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace quillow {

namespace {
// Points this close to the camera plane would divide by zero in a perspective projection.
constexpr float MIN_PERSPECTIVE_DEPTH = 1e-7f;
}  // namespace

Camera* Camera::Main(World& world) {
  // Asked several times a frame (the pointer pass, clicks, the compositor): no list is built.
  Camera* first = nullptr;
  Camera* main = nullptr;
  world.VisitObjectsOfType<Camera>([&](Camera* camera) {
    if (!camera->IsActiveAndEnabled()) return true;
    if (camera->isMain) {
      main = camera;
      // Returning false ends the visit, so the first marked camera wins; returning true moves on
      // to the next one.
      return false;
    }
    if (!first) first = camera;
    return true;
  });
  return main ? main : first;
}

std::vector<Camera*> Camera::AllCameras(World& world) {
  std::vector<Camera*> cameras;
  for (Camera* camera : world.FindObjectsOfType<Camera>())
    if (camera->IsActiveAndEnabled()) cameras.push_back(camera);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

int Camera::PixelWidth() const { return GetWorld().Screen().Width(); }

int Camera::PixelHeight() const { return GetWorld().Screen().Height(); }

float Camera::Aspect() const {
  const int w = PixelWidth();
  const int h = PixelHeight();
  if (w <= 0 || h <= 0) return 1;
  return static_cast<float>(w) / static_cast<float>(h);
}

Camera::Frame Camera::EyeFrame() const {
  const Transform& t = GetTransform();
  const Quaternion q = t.Rotation();
  return {t.Position(), q * Vector3(1, 0, 0), q * Vector3(0, 1, 0), q * Vector3(0, 0, 1)};
}

Vector2 Camera::HalfExtent() const {
  const float halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
  return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
  const Frame eye = EyeFrame();
  // At least one pixel, so an empty screen does not divide by zero.
  const float w = static_cast<float>(std::max(PixelWidth(), 1));
  const float h = static_cast<float>(std::max(PixelHeight(), 1));
  // Pixels become -1..1 across the screen: on an 800 x 600 screen x = 600 gives 0.5, which at
  // orthographic size 5 (half width 6.67) lies 3.33 units right of the centre.
  const float ndcX = screenPoint.x / w * 2 - 1;
  const float ndcY = screenPoint.y / h * 2 - 1;
  Vector2 half = HalfExtent();
  if (!orthographic) half *= screenPoint.z;  // the view widens with distance
  return eye.position + eye.right * (ndcX * half.x) + eye.up * (ndcY * half.y) + eye.forward * screenPoint.z;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
  const Frame eye = EyeFrame();
  const Vector3 d = worldPoint - eye.position;
  const Vector3 local(glm::dot(d, eye.right), glm::dot(d, eye.up), glm::dot(d, eye.forward));
  Vector2 half = HalfExtent();
  if (!orthographic) {
    float z = local.z;
    // The clamp keeps the sign of the depth. Behind the camera the extent turns negative and the
    // point lands mirrored, which ScreenToWorldPoint undoes when given the same negative z.
    if (std::abs(z) < MIN_PERSPECTIVE_DEPTH) z = z < 0 ? -MIN_PERSPECTIVE_DEPTH : MIN_PERSPECTIVE_DEPTH;
    half *= z;
  }
  // A view of no size puts the point at the screen's centre instead of dividing by zero.
  const float ndcX = half.x != 0 ? local.x / half.x : 0;
  const float ndcY = half.y != 0 ? local.y / half.y : 0;
  return {(ndcX + 1) * 0.5f * static_cast<float>(PixelWidth()), (ndcY + 1) * 0.5f * static_cast<float>(PixelHeight()),
          local.z};
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
  const Frame eye = EyeFrame();
  const Vector3 origin = ScreenToWorldPoint({screenPoint.x, screenPoint.y, nearClipPlane});
  if (orthographic) return {origin, eye.forward};
  // Taken one unit out so a zero near plane still gives a direction.
  const Vector3 through = ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1});
  // Measured from the eye, not from origin: with a near plane of 1 both points coincide and there
  // would be no direction to normalise.
  return {origin, glm::normalize(through - eye.position)};
}

Matrix4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  // Built from position and rotation only, so the object's scale does not affect the view.
  const Matrix4 cameraToWorld = glm::translate(Matrix4(1), t.Position()) * glm::mat4_cast(t.Rotation());
  // The camera looks along +z in the world; view space looks down -z, so z is flipped.
  return glm::scale(Matrix4(1), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Matrix4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  if (orthographic) {
    const float halfW = orthographicSize * aspect;
    return glm::ortho(-halfW, halfW, -orthographicSize, orthographicSize, nearClipPlane, farClipPlane);
  }
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

}  // namespace quillow

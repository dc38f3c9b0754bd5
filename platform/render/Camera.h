#pragma once
// A camera: what part of the world the screen shows, and the conversions between screen pixels and
// world points that clicks and the compositor both rely on. The camera looks along its
// transform's forward axis (+z unrotated); the game's 2D rooms put it at z = -10 looking at +z.
// Screen points are pixels of world.Screen() with the origin at the bottom left; their z is the
// distance in world units in front of the camera.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/Ray.h"

namespace quillow {

class Camera : public Component {
 public:
  // Settings, as a scene sets them.
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  float fieldOfView = 60;      // vertical, in degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0};
  // The scene's main camera; Main() falls back to the first camera when none is marked.
  bool isMain = false;
  // Cameras draw from the lowest depth up.
  float depth = 0;
  // Layers this camera draws (bit n for layer n).
  std::uint32_t cullingMask = 0xFFFFFFFFu;

  // The first active, enabled camera marked isMain, else the first active, enabled camera, in
  // creation order; nullptr when there is none.
  static Camera* Main(World& world);
  // Every active, enabled camera, lowest depth first (creation order among equals).
  static std::vector<Camera*> AllCameras(World& world);

  int PixelWidth() const;
  int PixelHeight() const;
  // Width over height of the screen (1 for an empty screen).
  float Aspect() const;

  // The ray from the near plane through a screen point (its z is ignored).
  Ray ScreenPointToRay(const Vector3& screenPoint) const;
  Ray ScreenPointToRay(const Vector2& screenPoint) const { return ScreenPointToRay(Vector3(screenPoint, 0)); }
  // The world point under a screen point, screenPoint.z world units in front of the camera. At
  // depth 0 a perspective camera answers its own position.
  Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
  // Pixels from the bottom left, z = world units in front of the camera (negative behind it).
  Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;

  // For the compositor: world to view space (right-handed, looking down -z) and view space to
  // clip space (x, y and z in -1..1 inside the view volume).
  Matrix4 ViewMatrix() const;
  Matrix4 ProjectionMatrix() const;

 private:
  struct Frame {
    Vector3 position, right, up, forward;
  };
  Frame EyeFrame() const;
  // Half the view's width and height at one unit in front (perspective) or overall (orthographic).
  Vector2 HalfExtent() const;
};

}  // namespace quillow

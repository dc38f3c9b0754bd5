/*
 * Checks that a camera converts between screen pixels and world points consistently, that its
 * matrices and rays agree with those conversions, and that the main camera is chosen by mark and
 * state. Screen points carry pixels from the bottom-left corner in x and y and the depth along the
 * view direction in z. Expected values assume the fixture's 1920 x 1080 screen unless a test
 * resizes it. Loops over cases start each one in a new world, so cameras of earlier cases cannot
 * affect it.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

using testing::WorldFixture;

// Filled by position in the case tables, so the order of the fields matters. A perspective case
// that sets the field of view has to give a size as well, though only an orthographic view uses
// it.
struct CameraSetup {
  bool orthographic;
  Vector3 position;
  Vector3 euler;
  float size = 5;  // orthographic half height
  float fov = 60;
};

class CameraTest : public WorldFixture {
 protected:
  // Leaves the camera unmarked as main, whatever its name; tests that care set the mark
  // themselves.
  Camera& MakeCamera(const CameraSetup& setup, const std::string& name = "Main Camera") {
    GameObject& o = world().CreateObject(name);
    o.GetTransform().SetPosition(setup.position);
    o.GetTransform().SetEulerAngles(setup.euler);
    Camera& c = o.AddComponent<Camera>();
    c.orthographic = setup.orthographic;
    c.orthographicSize = setup.size;
    c.fieldOfView = setup.fov;
    return c;
  }
};

// Compares each axis alone with an absolute tolerance, so the unit is pixels for screen points and
// world units for world points.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Screen 1920 x 1080: the orthographic half width at size 5 is 5 * 16 / 9.
constexpr float HALF_WIDTH = 5.0f * 16.0f / 9.0f;

TEST_F(CameraTest, ScreenPointsLandWhereTheViewSaysTheyShould) {
  struct Case {
    const char* name;
    CameraSetup camera;
    Vector3 screen;
    Vector3 world;
    bool invertible = true;  // at depth 0 every pixel of a perspective view is the camera itself
  };
  // A size of 5 shows 5 units above the centre, so seen from above the top edge lies at z = 5.
  // With a 90 degree field of view the half height equals the depth: 10 at depth 10, and the half
  // width is 10 * 16 / 9 = 160 / 9.
  const std::vector<Case> cases = {
      {"2D room, bottom-left corner", {true, {0, 0, -10}, {0, 0, 0}}, {0, 0, 10}, {-HALF_WIDTH, -5, 0}},
      {"2D room, top-right corner", {true, {0, 0, -10}, {0, 0, 0}}, {1920, 1080, 10}, {HALF_WIDTH, 5, 0}},
      {"2D room, centre at depth 3", {true, {2, 1, -10}, {0, 0, 0}}, {960, 540, 3}, {2, 1, -7}},
      {"2D room, depth 0 stays on the camera plane",
       {true, {0, 0, -10}, {0, 0, 0}},
       {1920, 540, 0},
       {HALF_WIDTH, 0, -10}},
      {"top-down: screen up is world +z", {true, {0, 10, 0}, {90, 0, 0}}, {960, 1080, 10}, {0, 0, 5}},
      {"top-down: screen right is world +x", {true, {0, 10, 0}, {90, 0, 0}}, {1920, 540, 10}, {HALF_WIDTH, 0, 0}},
      {"turned half round: screen right is world -x",
       {true, {0, 0, 10}, {0, 180, 0}},
       {1920, 540, 10},
       {-HALF_WIDTH, 0, 0}},
      {"perspective 90, top edge at depth 10", {false, {0, 0, -10}, {0, 0, 0}, 5, 90}, {960, 1080, 10}, {0, 10, 0}},
      {"perspective 90, right edge at depth 10",
       {false, {0, 0, -10}, {0, 0, 0}, 5, 90},
       {1920, 540, 10},
       {160.0f / 9, 0, 0}},
      {"perspective answers its position at depth 0",
       {false, {3, 4, -10}, {0, 0, 0}, 5, 90},
       {0, 0, 0},
       {3, 4, -10},
       false},
  };
  for (const Case& c : cases) {
    NewWorld();
    Camera& camera = MakeCamera(c.camera);
    ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world, 1e-3f, c.name);
    if (c.invertible) ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 1e-2f, c.name);
  }
}

TEST_F(CameraTest, ScreenWorldRoundTripsForBothKinds) {
  const std::vector<CameraSetup> cameras = {
      {true, {0, 0, -10}, {0, 0, 0}},
      {true, {4, 12, -3}, {90, 30, 0}, 7.5f},
      {false, {0, 0, -10}, {0, 0, 0}},
      {false, {-2, 8, 5}, {35, 200, 10}, 5, 45},
  };
  // Each depth is above 0, because a perspective view has no way back to the pixel from depth 0.
  const std::vector<Vector3> screens = {{0, 0, 1}, {960, 540, 10}, {1919, 3, 0.5f}, {250, 1000, 37}, {1700, 200, 100}};
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    NewWorld();
    Camera& camera = MakeCamera(cameras[i]);
    for (const Vector3& s : screens) {
      const Vector3 world = camera.ScreenToWorldPoint(s);
      ExpectNear(camera.WorldToScreenPoint(world), s, 2e-2f, "camera " + std::to_string(i));
    }
  }
}

TEST_F(CameraTest, MatricesPlacePointsWhereWorldToScreenPointDoes) {
  // The compositor draws with the matrices and clicks use the conversions: they must agree.
  for (bool orthographic : {true, false}) {
    NewWorld();
    // Moved and turned on all three axes, so an error in the view matrix cannot hide behind a
    // zero.
    Camera& camera = MakeCamera({orthographic, {1, 2, -10}, {10, 20, 5}});
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 50;
    // The view matrix applies first, as the product is multiplied by a column vector on its right.
    const Matrix4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    // Depths 3, 20 and 45 lie between the planes at 0.5 and 50, which is why z must come out
    // between -1 and 1.
    for (const Vector3& s : {Vector3(100, 900, 3), Vector3(960, 540, 20), Vector3(1800, 40, 45)}) {
      const Vector3 world = camera.ScreenToWorldPoint(s);
      const Vector4 clip = viewProjection * Vector4(world, 1);
      const Vector3 ndc = Vector3(clip) / clip.w;
      const std::string what = orthographic ? "orthographic" : "perspective";
      // Maps -1 to 1 onto the pixels: for x = 1800 the value is 0.875, and 1.875 * 0.5 * 1920
      // gives 1800 again.
      EXPECT_NEAR((ndc.x + 1) * 0.5f * 1920, s.x, 0.05f) << what;
      EXPECT_NEAR((ndc.y + 1) * 0.5f * 1080, s.y, 0.05f) << what;
      EXPECT_GT(ndc.z, -1) << what;
      EXPECT_LT(ndc.z, 1) << what;
    }
    // Depth 0.25 is nearer than the plane at 0.5 but still ahead of the camera, so w stays
    // positive and z / w falls below -1.
    const Vector4 tooNear = viewProjection * Vector4(camera.ScreenToWorldPoint({960, 540, 0.25f}), 1);
    EXPECT_LT(tooNear.z / tooNear.w, -1) << "in front of the near plane is clipped";
  }
}

TEST_F(CameraTest, ScreenPointRayStartsOnTheNearPlaneAndPassesThroughThePoint) {
  for (bool orthographic : {true, false}) {
    NewWorld();
    Camera& camera = MakeCamera({orthographic, {0, 3, -10}, {15, 0, 0}});
    const std::string what = orthographic ? "orthographic" : "perspective";
    const Vector3 target(1.5f, -0.5f, 2);
    const Ray ray = camera.ScreenPointToRay(camera.WorldToScreenPoint(target));
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f) << what;
    const Vector3 forward = camera.GetTransform().Forward();
    // Measures depth along the view direction, not distance from the camera: off the centre of a
    // perspective view the start lies farther away than the near distance.
    EXPECT_NEAR(glm::dot(ray.origin - camera.GetTransform().Position(), forward), camera.nearClipPlane, 1e-4f) << what;
    const Vector3 toTarget = target - ray.origin;
    // Takes away the part of the way to the target that runs along the ray; what is left is the
    // target's distance from the line. This needs the unit length checked above.
    const Vector3 offLine = toTarget - ray.direction * glm::dot(toTarget, ray.direction);
    EXPECT_LT(glm::length(offLine), 1e-3f) << what;
    // Orthographic rays run parallel to the view direction, while perspective rays spread out from
    // the camera.
    if (orthographic) ExpectNear(ray.direction, forward, 1e-5f, what);
  }
}

// With the near plane at 0 the ray starts at the camera itself for every pixel, so a direction
// taken from camera to start would have no length. The top-right pixel must still give one that
// points right and up.
TEST_F(CameraTest, PerspectiveRayWithNoNearPlaneStillHasADirection) {
  Camera& camera = MakeCamera({false, {0, 0, -10}, {0, 0, 0}});
  camera.nearClipPlane = 0;
  const Ray ray = camera.ScreenPointToRay(Vector2(1920, 1080));
  EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
  EXPECT_GT(ray.direction.x, 0);
  EXPECT_GT(ray.direction.y, 0);
}

// A marked camera counts only while it is enabled and its object is active; otherwise the first
// usable camera is taken, and with none usable the answer is null.
TEST_F(CameraTest, MainCameraPrefersTheMarkedActiveEnabledOne) {
  struct Case {
    const char* name;
    // per camera: marked main, enabled, object active
    std::vector<std::array<bool, 3>> cameras;
    int expected;  // index, -1 for none
  };
  const std::vector<Case> cases = {
      {"no camera", {}, -1},
      {"unmarked: the first", {{false, true, true}, {false, true, true}}, 0},
      {"the marked one, wherever it is", {{false, true, true}, {true, true, true}}, 1},
      {"a disabled marked camera is passed over", {{false, true, true}, {true, false, true}}, 0},
      {"a marked camera on an inactive object is passed over", {{true, true, false}, {false, true, true}}, 1},
      {"nothing active and enabled", {{true, false, true}, {false, true, false}}, -1},
  };
  for (const Case& c : cases) {
    NewWorld();
    std::vector<Camera*> made;
    for (const auto& [marked, enabled, active] : c.cameras) {
      Camera& camera = MakeCamera({true, {0, 0, -10}, {0, 0, 0}}, "Camera " + std::to_string(made.size()));
      camera.isMain = marked;
      camera.SetEnabled(enabled);
      // Separate from disabling the camera: here the component stays as it was set and its object
      // is switched off.
      camera.GetGameObject().SetActive(active);
      made.push_back(&camera);
    }
    Camera* expected = c.expected < 0 ? nullptr : made[static_cast<std::size_t>(c.expected)];
    EXPECT_EQ(Camera::Main(world()), expected) << c.name;
  }
}

TEST_F(CameraTest, FollowsTheScreenSize) {
  Camera& camera = MakeCamera({true, {0, 0, -10}, {0, 0, 0}});
  // Resized after the camera was made, so the conversion has to read the current size. On a square
  // screen the half width equals the half height, which puts the corner at 5, 5.
  world().Screen().SetSize(800, 800);
  ExpectNear(camera.ScreenToWorldPoint({800, 800, 10}), {5, 5, 0}, 1e-4f, "square screen");
  // Width and height of 0 would turn a plain division into infinity or not-a-number. The test asks
  // only for finite x and y, not for a certain point.
  world().Screen().SetSize(0, 0);
  const Vector3 p = camera.ScreenToWorldPoint({0, 0, 10});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "an empty screen answers something finite";
}

}  // namespace
}  // namespace quillow

/*
 * Casts rays at boxes and spheres and checks which colliders are hit, in what order and where.
 * Many tests share a small room whose objects partly cover each other; others place shapes of
 * their own. RaycastAll is compared as a list of names from near to far, and Raycast by the name
 * of its single hit, which should be the first of that list. Filters by layer, trigger and
 * distance are tried on rays whose full result is known.
 */
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "tests/platform/physics/PhysicsObjects.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

using testing::AddBox;
using testing::AddSphere;
using testing::Placement;
using testing::WorldFixture;

// Keeps the order of the hits, so comparing names also checks the sorting.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> names;
  for (const RaycastHit& h : hits) names.push_back(h.collider->GetGameObject().Name());
  return names;
}

std::string FirstName(const std::optional<RaycastHit>& hit) {
  return hit ? hit->collider->GetGameObject().Name() : "(nothing)";
}

// A 2D room: a card in front of another, a ball off to one side, the camera at z = -10.
class RaycastTest : public WorldFixture {
 protected:
  // Must run again after NewWorld, because the pointers it fills refer to objects of the current
  // world. Front covers x -1..1 and Back x -0.5..1.5, two units further from the camera, so a ray
  // along x 0 meets both and one at x 1.3 only Back.
  void BuildRoom(bool orthographic) {
    GameObject& cameraObject = world().CreateObject("Main Camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    camera = &cameraObject.AddComponent<Camera>();
    camera->orthographic = orthographic;
    camera->isMain = true;
    front = &AddBox(world(), "Front", {{0, 0, 0}}, {2, 2, 1});
    back = &AddBox(world(), "Back", {{0.5f, 0, 2}}, {2, 2, 1});
    ball = &AddSphere(world(), "Ball", {{-5, 3, 0}}, 0.5f);
  }
  Physics& physics() { return world().Get<Physics>(); }
  // The ray a click on the pixel showing this world point casts.
  Ray ClickRay(const Vector3& worldPoint) const {
    // The ray comes from the camera found by Camera::Main, so isMain matters here. The const_cast
    // is there because world() is not available on a const fixture.
    return Camera::Main(const_cast<RaycastTest*>(this)->world())
        ->ScreenPointToRay(camera->WorldToScreenPoint(worldPoint));
  }

  Camera* camera = nullptr;
  BoxCollider* front = nullptr;
  BoxCollider* back = nullptr;
  SphereCollider* ball = nullptr;
};

TEST_F(RaycastTest, ClicksThroughEitherCameraHitTheColliderShownThere) {
  struct Click {
    Vector3 at;
    std::vector<std::string> hits;
  };
  // The points are chosen to give the same hits under both projections. For the click at x 1.3 on
  // Back, the perspective ray passes Front's near face at 1.3 * 9.5 / 12, about 1.03, just outside
  // its edge at 1. The corner click near the ball is 0.45 off on both axes, about 0.64 in all,
  // beyond the radius of 0.5.
  const std::vector<Click> clicks = {
      {{0.2f, 0.2f, 0}, {"Front", "Back"}},
      {{1.3f, 0, 2}, {"Back"}},
      {{-5, 3, 0}, {"Ball"}},
      {{-5.45f, 3.45f, 0}, {}},  // inside the ball's square but outside the ball
      {{4, -4, 0}, {}},
  };
  for (bool orthographic : {true, false}) {
    NewWorld();
    BuildRoom(orthographic);
    for (const Click& c : clicks) {
      const std::string what = std::string(orthographic ? "orthographic" : "perspective") + " click at x " +
                               std::to_string(c.at.x) + " y " + std::to_string(c.at.y);
      const Ray ray = ClickRay(c.at);
      EXPECT_EQ(Names(physics().RaycastAll(ray)), c.hits) << what;
      EXPECT_EQ(FirstName(physics().Raycast(ray)), c.hits.empty() ? "(nothing)" : c.hits.front()) << what;
    }
  }
}

TEST_F(RaycastTest, HitReportsPointDistanceAndNormal) {
  BoxCollider& floor = AddBox(world(), "Floor", {{0, 0, 0}}, {2, 1, 2});
  SphereCollider& ball = AddSphere(world(), "Ball", {{0, 0, 10}}, 1);
  // Directions of any length: distances stay in world units.
  const auto down = physics().Raycast({{0.3f, 5, 0.2f}, {0, -2, 0}});
  // The result is optional, so it is asserted before being dereferenced.
  ASSERT_TRUE(down);
  EXPECT_EQ(down->collider, &floor);
  // The floor is 1 high and centred on 0, so its top is at 0.5 and the ray from y 5 travels 4.5,
  // although its direction has length 2.
  EXPECT_NEAR(down->distance, 4.5f, 1e-5f);
  EXPECT_NEAR(glm::length(down->point - Vector3(0.3f, 0.5f, 0.2f)), 0, 1e-5f);
  EXPECT_NEAR(glm::length(down->normal - Vector3(0, 1, 0)), 0, 1e-5f);

  // The ball's near side is at z 9, which is 4 from the start; the normal points back towards the
  // ray. The direction is only 0.1 long and must not stretch the distance to 40.
  const auto along = physics().Raycast({{0, 0, 5}, {0, 0, 0.1f}});
  ASSERT_TRUE(along);
  EXPECT_EQ(along->collider, &ball);
  EXPECT_NEAR(along->distance, 4, 1e-5f);
  EXPECT_NEAR(glm::length(along->normal - Vector3(0, 0, -1)), 0, 1e-5f);
}

TEST_F(RaycastTest, LayerMasksChooseWhatCanBeHit) {
  BuildRoom(true);
  front->GetGameObject().SetLayer(8);
  BoxCollider& fog = AddBox(world(), "Fog", {{0, 0, 5}}, {10, 10, 0.1f});
  fog.GetGameObject().SetLayer(31);
  struct Case {
    const char* name;
    std::uint32_t mask;
    std::vector<std::string> hits;
  };
  // Front is on layer 8, Fog on 31 and Back on the default layer 0. The ray along x 0 crosses all
  // three, so the mask alone decides what is left, still from near to far.
  const std::vector<Case> cases = {
      {"every layer", Physics::ALL_LAYERS, {"Front", "Back", "Fog"}},
      {"the default layer", Physics::LayerMask({0}), {"Back"}},
      {"layer 8", Physics::LayerMask({8}), {"Front"}},
      {"the top layer", Physics::LayerMask({31}), {"Fog"}},
      {"two layers", Physics::LayerMask({0, 31}), {"Back", "Fog"}},
      {"no layer", 0, {}},
      {"layers out of range are left out of a mask", Physics::LayerMask({-1, 32}), {}},
  };
  const Ray ray{{0, 0, -10}, {0, 0, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(Names(physics().RaycastAll(ray, Physics::INFINITE_DISTANCE, c.mask)), c.hits) << c.name;
    EXPECT_EQ(FirstName(physics().Raycast(ray, Physics::INFINITE_DISTANCE, c.mask)),
              c.hits.empty() ? "(nothing)" : c.hits.front())
        << c.name;
  }
  // A mask has 32 bits, so even the default query with every layer cannot include layer 40.
  back->GetGameObject().SetLayer(40);
  EXPECT_EQ(Names(physics().RaycastAll(ray)), (std::vector<std::string>{"Front", "Fog"}))
      << "an object on a layer outside 0..31 is in no mask";
}

// A trigger in front hides what is behind it by default. With Ignore it is skipped during the
// search, so Raycast goes on to Back instead of answering nothing.
TEST_F(RaycastTest, TriggersAreHitUnlessTheQueryIgnoresThem) {
  BuildRoom(true);
  front->isTrigger = true;
  const Ray ray{{0, 0, -10}, {0, 0, 1}};
  EXPECT_EQ(FirstName(physics().Raycast(ray)), "Front");
  EXPECT_EQ(FirstName(physics().Raycast(ray, Physics::INFINITE_DISTANCE, Physics::ALL_LAYERS,
                                        QueryTriggerInteraction::Ignore)),
            "Back");
  EXPECT_EQ(Names(physics().RaycastAll(ray, Physics::INFINITE_DISTANCE, Physics::ALL_LAYERS,
                                       QueryTriggerInteraction::Ignore)),
            std::vector<std::string>{"Back"});
}

TEST_F(RaycastTest, MaxDistanceCutsTheRayShort) {
  BuildRoom(true);
  // Front's face is 9.5 along this ray, Back's 11.5.
  const Ray ray{{0, 0, -10}, {0, 0, 1}};
  struct Case {
    float maxDistance;
    std::vector<std::string> hits;
  };
  // The limit is inclusive: 9.5 just reaches Front's face. A negative or NaN distance finds
  // nothing.
  const std::vector<Case> cases = {
      {9, {}},         {9.5f, {"Front"}},
      {11, {"Front"}}, {12, {"Front", "Back"}},
      {-1, {}},        {std::numeric_limits<float>::quiet_NaN(), {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Names(physics().RaycastAll(ray, c.maxDistance)), c.hits) << "max distance " << c.maxDistance;
}

TEST_F(RaycastTest, TurnedAndScaledShapesAreHitWhereTheyReallyAre) {
  // A plank lying along the diagonal, 6 long and 0.3 wide.
  AddBox(world(), "Plank", {{0, 0, 0}, {0, 0, 45}, {6, 0.3f, 1}}, {1, 1, 1});
  // A unit box at local x 1 under a parent scaled 2: it covers world x 1..3 at y 10.
  GameObject& parent = testing::PlacedObject(world(), "Shelf", {{0, 10, 0}, {}, {2, 2, 2}});
  // The parent is passed so that the crate's local x 1 is doubled to world x 2, and its width of 1
  // becomes 2.
  AddBox(world(), "Crate", {{1, 0, 0}}, {1, 1, 1}, false, &parent.GetTransform());
  // A ball squashed tall: its radius follows the largest scale, 0.5 * 3.
  AddSphere(world(), "Egg", {{0, -10, 0}, {}, {1, 3, 1}}, 0.5f);
  struct Case {
    Vector2 at;
    std::string hit;
  };
  // The points straddle each edge. The plank's half length of 3 ends at 3 / 1.414, about 2.12 on
  // each axis, so (2, 2) hits and (2.3, 2.3) misses; (0.2, 0) is about 0.14 from its middle line,
  // inside the half width of 0.15. The egg's radius of 1.5 lies between 1.4 and 1.6.
  const std::vector<Case> cases = {
      {{1, 1}, "Plank"},    {{2, 2}, "Plank"},          {{2.3f, 2.3f}, "(nothing)"}, {{1, -1}, "(nothing)"},
      {{0.2f, 0}, "Plank"}, {{2.9f, 10}, "Crate"},      {{3.1f, 10}, "(nothing)"},   {{0.9f, 10}, "(nothing)"},
      {{1.4f, -10}, "Egg"}, {{1.6f, -10}, "(nothing)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FirstName(physics().Raycast({{c.at.x, c.at.y, -10}, {0, 0, 1}})), c.hit)
        << "at x " << c.at.x << " y " << c.at.y;
}

TEST_F(RaycastTest, ARayStartingInsideAColliderPassesOutOfIt) {
  BuildRoom(true);
  // The ray starts in the middle of Front, which is not reported, while Back further along still
  // is.
  EXPECT_EQ(Names(physics().RaycastAll({{0, 0, 0}, {0, 0, 1}})), std::vector<std::string>{"Back"});
  // This one starts in the ball's centre and finds nothing else on its way out, so the list is
  // empty.
  EXPECT_EQ(Names(physics().RaycastAll({{-5, 3, 0}, {0, 0, -1}})), std::vector<std::string>{});
}

TEST_F(RaycastTest, OnlyCollidersInTheSceneAreHit) {
  BuildRoom(true);
  const Ray ray{{0, 0, -10}, {0, 0, 1}};
  // Switching a collider or its object off and on is seen by the next query without stepping a
  // frame. Front is restored between the checks so that each one tests a single cause.
  front->SetEnabled(false);
  EXPECT_EQ(FirstName(physics().Raycast(ray)), "Back") << "switched off";
  front->SetEnabled(true);
  EXPECT_EQ(FirstName(physics().Raycast(ray)), "Front") << "switched on again";
  front->GetGameObject().SetActive(false);
  EXPECT_EQ(FirstName(physics().Raycast(ray)), "Back") << "object deactivated";
  front->GetGameObject().SetActive(true);
  world().Destroy(front->GetGameObject());
  // Destruction is checked only after a frame has been stepped, unlike the changes above.
  StepFrames(1);
  EXPECT_EQ(FirstName(physics().Raycast(ray)), "Back") << "object destroyed";
}

// Without a direction there is no line to follow, so both queries answer empty rather than report
// the collider under the start point or divide by a zero length.
TEST_F(RaycastTest, AZeroDirectionHitsNothing) {
  BuildRoom(true);
  EXPECT_FALSE(physics().Raycast({{0, 0, -10}, {0, 0, 0}}));
  EXPECT_TRUE(physics().RaycastAll({{0, 0, -10}, {0, 0, 0}}).empty());
}

TEST_F(RaycastTest, DownwardRayFromATopDownClickCollectsEverySectionBelow) {
  // The buffer level: a camera looking down at sections lying on the ground, a cover above one.
  GameObject& cameraObject = world().CreateObject("Main Camera");
  cameraObject.GetTransform().SetPosition({0, 10, 0});
  // A quarter turn about x tips the camera's view from forward to straight down.
  cameraObject.GetTransform().SetEulerAngles({90, 0, 0});
  Camera& topDown = cameraObject.AddComponent<Camera>();
  topDown.orthographic = true;
  AddBox(world(), "Section A", {{0, 0, 0}}, {4, 0.1f, 4});
  AddBox(world(), "Section B", {{0, 0, 0}}, {4, 0.1f, 4});  // the same ground: creation order decides
  AddBox(world(), "Cover", {{0, 1, 0}}, {2, 0.1f, 2});
  AddBox(world(), "Far Section", {{20, 0, 0}}, {4, 0.1f, 4});
  // Multiplying by (1, 1, 0) keeps the pixel and sets the depth to 0, so the way back gives a
  // point on the camera's plane at y 10 instead of the ground point that went in.
  const Vector3 clicked = topDown.ScreenToWorldPoint(topDown.WorldToScreenPoint({0.5f, 0, 0.5f}) * Vector3(1, 1, 0));
  EXPECT_NEAR(clicked.y, 10, 1e-4f) << "depth 0 is the camera plane";
  const Ray down{clicked, {0, -1, 0}};
  // The cover's top is at y 1.05, 8.95 below the start, and the sections' tops are at 0.05, 9.95
  // below. Both sections are equally far, so they come in the order they were created, and a limit
  // of 9.5 leaves only the cover.
  EXPECT_EQ(Names(physics().RaycastAll(down, 100)), (std::vector<std::string>{"Cover", "Section A", "Section B"}));
  EXPECT_EQ(Names(physics().RaycastAll(down, 9.5f)), std::vector<std::string>{"Cover"});
}

}  // namespace
}  // namespace quillow

/*
 * Checks whether pairs of sphere and box colliders overlap, by their true shape and not just their
 * bounds. Each case holds two functions that build a collider in a fresh world, and Overlaps is
 * asked in both directions because the answer must not depend on the order. A second test moves a
 * parent and checks that its child's collider goes along.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/platform/physics/PhysicsObjects.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

using testing::AddBox;
using testing::AddSphere;
using testing::Placement;
using testing::WorldFixture;

class ColliderOverlapTest : public WorldFixture {};

TEST_F(ColliderOverlapTest, ShapesOverlapAsTheyArePlacedTurnedAndScaled) {
  using Build = std::function<Collider&(World&, const std::string&)>;
  // The values are captured by copy because the builder runs later, once the case's world exists.
  // AddSphere takes no centre, so it is set afterwards.
  auto sphere = [](Placement p, float r, Vector3 center = {0, 0, 0}) -> Build {
    return [=](World& w, const std::string& n) -> Collider& {
      SphereCollider& s = AddSphere(w, n, p, r);
      s.center = center;
      return s;
    };
  };
  auto box = [](Placement p, Vector3 size) -> Build {
    return [=](World& w, const std::string& n) -> Collider& { return AddBox(w, n, p, size); };
  };
  struct Case {
    const char* name;
    Build a, b;
    bool overlap;
  };
  const Vector3 unit(1, 1, 1);
  // The distances sit close to the limit. Scaled by (1, 3, 1), a radius of 1 becomes 3, and 3 + 1
  // reaches over a gap of 3.5. The sphere off the box corner is 0.3 away on both axes, about 0.42
  // in all, which is more than its radius of 0.35 though its bounds touch the box. Turning the box
  // by 45 degrees puts its corner at x 0.71, past the 0.55 the sphere at 0.75 reaches down to.
  const std::vector<Case> cases = {
      {"spheres apart", sphere({{0, 0, 0}}, 1), sphere({{2.1f, 0, 0}}, 1), false},
      {"spheres overlapping", sphere({{0, 0, 0}}, 1), sphere({{1.9f, 0, 0}}, 1), true},
      {"sphere grows with its largest scale", sphere({{0, 0, 0}, {}, {1, 3, 1}}, 1), sphere({{3.5f, 0, 0}}, 1), true},
      {"sphere centre is scaled too", sphere({{0, 0, 0}, {}, {2, 2, 2}}, 0.25f, {0.5f, 0, 0}),
       sphere({{2, 0, 0}}, 0.6f), true},
      {"sphere near a box face", sphere({{0, 0.9f, 0}}, 0.5f), box({{0, 0, 0}}, unit), true},
      {"sphere off a box corner, inside its bounds", sphere({{0.8f, 0.8f, 0}}, 0.35f), box({{0, 0, 0}}, unit), false},
      {"sphere off the corner of a turned box", sphere({{0.75f, 0, 0}}, 0.2f), box({{0, 0, 0}, {0, 0, 45}}, unit),
       true},
      {"sphere by the side of a turned box", sphere({{0.6f, 0.6f, 0}}, 0.1f), box({{0, 0, 0}, {0, 0, 45}}, unit),
       false},
      {"boxes side by side", box({{0, 0, 0}}, unit), box({{1.05f, 0, 0}}, unit), false},
      {"boxes stretched into each other", box({{0, 0, 0}, {}, {2.2f, 1, 1}}, unit), box({{1.5f, 0, 0}}, unit), true},
      {"turned plank crossing a box", box({{0, 0, 0}, {0, 0, 45}, {4, 0.2f, 1}}, unit), box({{1.2f, 1.2f, 0}}, unit),
       true},
      {"turned plank passing a box, inside its bounds", box({{0, 0, 0}, {0, 0, 45}, {4, 0.2f, 1}}, unit),
       box({{1.2f, -1.2f, 0}}, {0.5f, 0.5f, 0.5f}), false},
      // Only an edge-edge axis tells these apart: every face axis overlaps.
      {"skewed boxes separated edge to edge", box({{0, 0, 0}}, unit), box({{0, 0.6f, 1.3f}, {45, 45, 0}}, unit), false},
      {"skewed boxes a little closer", box({{0, 0, 0}}, unit), box({{0, 0.5f, 1.0f}, {45, 45, 0}}, unit), true},
      {"flat boxes in one plane", box({{0, 0, 0}}, {1, 1, 0}), box({{0.5f, 0.5f, 0}}, {1, 1, 0}), true},
  };
  for (const Case& c : cases) {
    // Each case needs an empty world, as both colliders are created under the same names every
    // time.
    NewWorld();
    Collider& a = c.a(world(), "A");
    Collider& b = c.b(world(), "B");
    EXPECT_EQ(a.Overlaps(b), c.overlap) << c.name;
    EXPECT_EQ(b.Overlaps(a), c.overlap) << c.name << " (the other way)";
  }
}

TEST_F(ColliderOverlapTest, ChildColliderFollowsItsParent) {
  GameObject& parent = testing::PlacedObject(world(), "Wheel", {{5, 0, 0}, {0, 0, 90}, {2, 2, 2}});
  SphereCollider& piece = AddSphere(world(), "Piece", {{1, 0, 0}}, 0.25f, true, &parent.GetTransform());
  SphereCollider& target = AddSphere(world(), "Target", {{5, 2, 0}}, 0.1f);
  EXPECT_TRUE(piece.Overlaps(target)) << "(1, 0, 0) turned a quarter and doubled lies at (5, 2, 0)";
  // Without the turn the piece lies at (7, 0, 0), far from the target. No frame is stepped in
  // between, so Overlaps must use the current transforms.
  parent.GetTransform().SetLocalEulerAngles({0, 0, 0});
  EXPECT_FALSE(piece.Overlaps(target));
}

}  // namespace
}  // namespace quillow

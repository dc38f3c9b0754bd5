/*
 * Checks how a transform turns local position, rotation and scale into a world placement and back,
 * alone and along a chain of parents. The tests set values on objects in the fixture's world, then
 * read them back through ExpectNear, because float results are not exact. Changing a parent is
 * tried with the world placement kept and with the local values kept, and under inactive,
 * stretched and zero-scaled parents. Tests that make new objects for each case destroy them and
 * step a frame before the next one.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "platform/core/World.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

class TransformTest : public testing::WorldFixture {};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTest, EulerAnglesComeBackInZeroTo360) {
  struct Case {
    Vector3 set;
    Vector3 read;
  };
  // Angles are brought into range by whole turns: -90 + 360 = 270, 450 - 360 = 90, and -720 + 2 *
  // 360 = 0.
  const Case cases[] = {
      {{0, 0, -90}, {0, 0, 270}}, {{0, 0, 450}, {0, 0, 90}},    {{0, 0, 180}, {0, 0, 180}}, {{30, 0, 0}, {30, 0, 0}},
      {{0, -45, 0}, {0, 315, 0}}, {{10, 20, 30}, {10, 20, 30}}, {{0, 0, 0}, {0, 0, 0}},     {{0, 0, -720}, {0, 0, 0}},
  };
  auto& o = world().CreateObject("Wheel");
  for (const auto& c : cases) {
    o.GetTransform().SetLocalEulerAngles(c.set);
    const Vector3 e = o.GetTransform().LocalEulerAngles();
    for (int i = 0; i < 3; ++i) {
      // The range needs its own check: an angle of -0.0001 would pass as near 0 and still lie
      // outside it.
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
    // Near 360 neighbouring floats are about 0.00003 apart, so the default tolerance would leave
    // room for just a few rounding steps.
    ExpectNear(e, c.read, 1e-3f);
  }
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementUnlessAskedNotTo) {
  auto& board = world().CreateObject("Board");
  board.GetTransform().SetPosition({10, 5, 0});
  board.GetTransform().SetEulerAngles({0, 0, 90});
  board.GetTransform().SetLocalScale({2, 2, 2});
  auto& piece = world().CreateObject("Piece");
  piece.GetTransform().SetPosition({12, 5, 0});

  piece.GetTransform().SetParent(&board.GetTransform());
  ExpectNear(piece.GetTransform().Position(), {12, 5, 0});
  // In the world the piece is (2, 0, 0) away from the board. Turning that back by 90 about z gives
  // (0, -2, 0), and dividing by the scale of 2 gives (0, -1, 0).
  ExpectNear(piece.GetTransform().LocalPosition(), {0, -1, 0});  // rotated 90 and scaled 2
  ExpectNear(piece.GetTransform().LossyScale(), {1, 1, 1});

  auto& other = world().CreateObject("Other");
  other.GetTransform().SetLocalPosition({1, 0, 0});
  other.GetTransform().SetParent(&board.GetTransform(), false);
  // With false the local position stays (1, 0, 0): scaled to (2, 0, 0), turned to (0, 2, 0), then
  // moved by the board's (10, 5, 0) to (10, 7, 0).
  ExpectNear(other.GetTransform().Position(), {10, 7, 0});
}

TEST_F(TransformTest, ForwardAndUpFollowTheRotation) {
  auto& cam = world().CreateObject("Camera");
  ExpectNear(cam.GetTransform().Forward(), {0, 0, 1});
  ExpectNear(cam.GetTransform().Up(), {0, 1, 0});
  cam.GetTransform().SetEulerAngles({0, 90, 0});
  ExpectNear(cam.GetTransform().Forward(), {1, 0, 0});
  // This replaces the quarter turn about y instead of adding to it, so up goes straight from +y to
  // -x.
  cam.GetTransform().SetEulerAngles({0, 0, 90});
  ExpectNear(cam.GetTransform().Up(), {-1, 0, 0});
}

TEST_F(TransformTest, ParentingUnderOwnChildIsRefused) {
  auto& a = world().CreateObject("A");
  auto& b = world().CreateObject("B", &a.GetTransform());
  // Accepting this would close a loop, A under B under A, and a walk up the parents would not end.
  // The refusal leaves both links as they were.
  a.GetTransform().SetParent(&b.GetTransform());
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(b.Parent(), &a);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
  auto& hidden = world().CreateObject("Hidden");
  hidden.SetActive(false);
  auto& o = world().CreateObject("O");
  o.GetTransform().SetParent(&hidden.GetTransform());
  EXPECT_FALSE(o.ActiveInHierarchy());
  // The object itself was not switched off, only placed under a parent that was, so taking it out
  // is enough to make it active again.
  o.GetTransform().SetParent(nullptr);
  EXPECT_TRUE(o.ActiveInHierarchy());
}

TEST_F(TransformTest, ReparentingKeepsTheLookOfARotatedChildUnderAStretchedParent) {
  // A child turned a quarter turn under a parent stretched along one axis: its own axes are
  // stretched differently from the parent's. Its world scale and a move to another parent must
  // follow its own axes, or it comes out stretched the wrong way.
  struct Case {
    const char* name;
    Vector3 parentScale;
    Vector3 parentEuler;
    Vector3 childEuler;
    // World scale along the child's own axes. In the first case the quarter turn about z lays the
    // child's y axis along the parent's stretched x axis, so the 2 appears in y: {1, 2, 1}.
    Vector3 lossy;
  };
  const Case cases[] = {
      {"stretched along x, child turned about z", {2, 1, 1}, {0, 0, 0}, {0, 0, 90}, {1, 2, 1}},
      {"stretched along y, child turned about x", {1, 3, 1}, {0, 0, 0}, {90, 0, 0}, {1, 1, 3}},
      {"parent turned, child not", {2, 1, 1}, {0, 0, 90}, {0, 0, 0}, {2, 1, 1}},
      {"mirrored parent", {-1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {-1, 1, 1}},
      {"uniform scale, both turned", {2, 2, 2}, {0, 30, 0}, {10, 0, 45}, {2, 2, 2}},
  };
  // The world images of the origin and the three unit points fix position, rotation and scale
  // together. Comparing them catches a wrong stretch that position alone would not show.
  auto image = [](const Transform& t) {
    return std::array<Vector3, 4>{t.TransformPoint({0, 0, 0}), t.TransformPoint({1, 0, 0}), t.TransformPoint({0, 1, 0}),
                                  t.TransformPoint({0, 0, 1})};
  };
  auto expectSameImage = [](const std::array<Vector3, 4>& a, const std::array<Vector3, 4>& b, const std::string& what) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      SCOPED_TRACE(what + " point " + std::to_string(i));
      ExpectNear(a[i], b[i]);
    }
  };
  for (const Case& c : cases) {
    auto& parent = world().CreateObject("Parent");
    parent.GetTransform().SetLocalScale(c.parentScale);
    parent.GetTransform().SetLocalEulerAngles(c.parentEuler);
    parent.GetTransform().SetLocalPosition({3, -1, 2});
    auto& child = world().CreateObject("Child", &parent.GetTransform());
    child.GetTransform().SetLocalEulerAngles(c.childEuler);
    child.GetTransform().SetLocalPosition({1, 2, 0});
    Transform& t = child.GetTransform();
    const auto placed = image(t);
    {
      SCOPED_TRACE(c.name);
      ExpectNear(t.LossyScale(), c.lossy);
    }
    // The turns in the table either line up with the stretched axis or sit under a uniform scale,
    // so no case is skewed and plain position, rotation and scale can hold the same look without
    // the parent.
    t.SetParent(nullptr);
    expectSameImage(placed, image(t), std::string(c.name) + ", taken out");
    t.SetParent(&parent.GetTransform());
    expectSameImage(placed, image(t), std::string(c.name) + ", put back");
    world().Destroy(parent);
    StepFrames(1);
  }
}

TEST_F(TransformTest, APlacementUnderAParentScaledToNothingStaysANumber) {
  // A pop-in tween scales a panel up from zero; placing its children meanwhile must not leave
  // them lost for good once the panel has grown.
  enum class Op { SetPosition, SetParentKeepingPlace, InverseTransformPoint };
  auto finite = [](const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  for (Op op : {Op::SetPosition, Op::SetParentKeepingPlace, Op::InverseTransformPoint}) {
    auto& panel = world().CreateObject("Panel");
    panel.GetTransform().SetPosition({4, 2, 0});
    panel.GetTransform().SetLocalScale({0, 0, 0});
    // For the parenting case the icon starts outside the panel, so that SetParent itself has to
    // express a world place under a scale of zero. The other cases start as children.
    auto& icon = world().CreateObject("Icon", op == Op::SetParentKeepingPlace ? nullptr : &panel.GetTransform());
    icon.GetTransform().SetPosition({1, 1, 0});
    Vector3 answer{0, 0, 0};
    switch (op) {
      case Op::SetPosition:
        icon.GetTransform().SetPosition({5, 3, 0});
        break;
      case Op::SetParentKeepingPlace:
        icon.GetTransform().SetParent(&panel.GetTransform());
        break;
      case Op::InverseTransformPoint:
        answer = panel.GetTransform().InverseTransformPoint({5, 3, 0});
        break;
    }
    EXPECT_TRUE(finite(answer)) << static_cast<int>(op);
    EXPECT_TRUE(finite(icon.GetTransform().LocalPosition())) << static_cast<int>(op);
    EXPECT_TRUE(finite(icon.GetTransform().LocalScale())) << static_cast<int>(op);
    // Infinity or NaN in the icon's local values would survive this growth, because no later
    // parent scale turns them back into numbers.
    panel.GetTransform().SetLocalScale({1, 1, 1});
    EXPECT_TRUE(finite(icon.GetTransform().Position())) << static_cast<int>(op);
    world().Destroy(panel);
    world().Destroy(icon);
    StepFrames(1);
  }
}

TEST_F(TransformTest, AWorldPlacementReadOnceFollowsEveryChangeAboveIt) {
  // Each change is made after the grandchild's world placement was read, so a placement kept
  // from before the change would show.
  struct Case {
    const char* change;
    void (*apply)(Transform& root, Transform& middle, Transform& other);
    // What the leaf should read after the change. Before it, the leaf is at root (0, 1, 0) plus
    // its own (1, 1, 0), which is (1, 2, 0). Under the other parent it is (-3, 0, 0) plus 3 * (1,
    // 1, 0), which is (0, 3, 0).
    Vector3 position;
    Vector3 scale;
  };
  const Case cases[] = {
      {"root moves",
       [](Transform& r, Transform&, Transform&) {
         r.SetLocalPosition({10, 0, 0});
       },
       {11, 1, 0},
       {1, 1, 1}},
      {"root moves in world",
       [](Transform& r, Transform&, Transform&) {
         r.SetPosition({0, 5, 0});
       },
       {1, 6, 0},
       {1, 1, 1}},
      {"middle grows",
       [](Transform&, Transform& m, Transform&) {
         // The leaf's offset doubles to (2, 2, 0), and the root's (0, 1, 0) on top gives (2, 3,
         // 0).
         m.SetLocalScale({2, 2, 2});
       },
       {2, 3, 0},
       {2, 2, 2}},
      {"middle turns",
       [](Transform&, Transform& m, Transform&) {
         // A quarter turn about z takes the leaf's offset (1, 1, 0) to (-1, 1, 0); with the root
         // added it is (-1, 2, 0).
         m.SetLocalEulerAngles({0, 0, 90});
       },
       {-1, 2, 0},
       {1, 1, 1}},
      {"middle rotates",
       [](Transform&, Transform& m, Transform&) {
         m.Rotate({0, 0, 90});
       },
       {-1, 2, 0},
       {1, 1, 1}},
      {"middle turns in world",
       [](Transform&, Transform& m, Transform&) {
         // The root is not turned, so a world rotation of 90 must give the same result as the
         // local one.
         m.SetRotation(QuaternionFromEuler({0, 0, 90}));
       },
       {-1, 2, 0},
       {1, 1, 1}},
      {"middle changes parent",
       [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, false); },
       {0, 3, 0},
       {3, 3, 3}},
      {"middle leaves its parent",
       [](Transform&, Transform& m, Transform&) { m.SetParent(nullptr, false); },
       {1, 1, 0},
       {1, 1, 1}},
  };
  for (const Case& c : cases) {
    auto& root = world().CreateObject("Root");
    auto& middle = world().CreateObject("Middle", &root.GetTransform());
    auto& leaf = world().CreateObject("Leaf", &middle.GetTransform());
    auto& other = world().CreateObject("Other");
    root.GetTransform().SetLocalPosition({0, 1, 0});
    leaf.GetTransform().SetLocalPosition({1, 1, 0});
    other.GetTransform().SetLocalPosition({-3, 0, 0});
    other.GetTransform().SetLocalScale({3, 3, 3});
    ExpectNear(leaf.GetTransform().Position(), {1, 2, 0});
    ExpectNear(leaf.GetTransform().LossyScale(), {1, 1, 1});
    c.apply(root.GetTransform(), middle.GetTransform(), other.GetTransform());
    SCOPED_TRACE(c.change);
    ExpectNear(leaf.GetTransform().Position(), c.position);
    ExpectNear(leaf.GetTransform().TransformPoint({0, 0, 0}), c.position);
    ExpectNear(leaf.GetTransform().LossyScale(), c.scale);
    // Each object is destroyed by name because some cases take the middle one out from under the
    // root, where destroying the root would not reach it.
    for (GameObject* o : {&root, &middle, &leaf, &other}) world().Destroy(*o);
    StepFrames(1);
  }
}

}  // namespace
}  // namespace quillow

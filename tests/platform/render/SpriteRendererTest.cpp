/*
 * Checks which rectangles a sprite may be cut from and where a renderer's bounding box ends up in
 * the world. The box starts from the sprite's size in pixels divided by its pixels per unit, is
 * laid around the pivot, and then follows the object's flip, scale, rotation and position as well
 * as its parent's placement. The tests share one 256 x 128 texture, which fixes the expected
 * numbers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {
namespace {

// The tolerance absorbs float rounding from the transform, and the streamed letter tells which
// axis failed.
void ExpectVector(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5) << "x";
  EXPECT_NEAR(actual.y, expected.y, 1e-5) << "y";
  EXPECT_NEAR(actual.z, expected.z, 1e-5) << "z";
}

class SpriteRendererTest : public WorldFixture {
 protected:
  std::shared_ptr<Texture> texture = std::make_shared<Texture>(256, 128);
};

TEST_F(SpriteRendererTest, SpritesAreMadeOnlyFromRectanglesInsideTheirTexture) {
  struct Case {
    const char* what;
    bool withTexture;
    Rect rect;
    float pixelsPerUnit;
    bool made;
  };
  // Rectangles are in pixels and may touch the border but not cross it: 200 + 57 = 257 is one past
  // the width of 256.
  const Case cases[] = {
      {"whole texture", true, {0, 0, 256, 128}, 100, true},
      {"inner piece", true, {64, 32, 64, 64}, 50, true},
      {"no texture", false, {0, 0, 1, 1}, 100, false},
      {"past the right edge", true, {200, 0, 57, 10}, 100, false},
      {"below the texture", true, {0, -1, 10, 10}, 100, false},
      {"empty rectangle", true, {0, 0, 0, 10}, 100, false},
      {"zero pixels per unit", true, {0, 0, 10, 10}, 0, false},
  };
  for (const Case& c : cases) {
    auto sprite = Sprite::Create(c.withTexture ? texture : nullptr, c.rect, {0.5f, 0.5f}, c.pixelsPerUnit);
    EXPECT_EQ(sprite != nullptr, c.made) << c.what;
    if (sprite) {
      EXPECT_EQ(sprite->GetTexture(), texture);
      EXPECT_EQ(sprite->GetRect(), c.rect);
    }
  }
  EXPECT_TRUE(LogContains("Sprite.Create"));
}

TEST_F(SpriteRendererTest, BoundsFollowTheSpriteThePivotAndThePlacement) {
  auto& object = world().CreateObject("Piece");
  auto& renderer = object.AddComponent<SpriteRenderer>();
  object.GetTransform().SetPosition({3, -1, 2});
  // Without a sprite: an empty box at the object.
  ExpectVector(renderer.Bounds().center, {3, -1, 2});
  ExpectVector(renderer.Bounds().size, {0, 0, 0});

  // Traced from the object at (3, -1): with the pivot lower left the box runs to 3 + 2.56 = 5.56
  // and -1 + 1.28 = 0.28. A quarter turn swaps the sides, so x spans 3 - 0.64 to 3 + 0.64.
  struct Case {
    const char* what;
    Vector2 pivot;
    Vector3 scale;
    float rotationZ;
    bool flipX;
    Vector3 min, max;
  };
  // 256 x 128 pixels at 100 pixels per unit: 2.56 x 1.28 units.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {1, 1, 1}, 0, false, {1.72f, -1.64f, 2}, {4.28f, -0.36f, 2}},
      {"pivot lower left", {0, 0}, {1, 1, 1}, 0, false, {3, -1, 2}, {5.56f, 0.28f, 2}},
      {"mirrored about the pivot", {0, 0}, {1, 1, 1}, 0, true, {0.44f, -1, 2}, {3, 0.28f, 2}},
      {"scaled", {0.5f, 0.5f}, {2, 0.5f, 1}, 0, false, {0.44f, -1.32f, 2}, {5.56f, -0.68f, 2}},
      {"turned a quarter", {0.5f, 0.5f}, {1, 1, 1}, 90, false, {2.36f, -2.28f, 2}, {3.64f, 0.28f, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Sprite, flip, scale and rotation are set anew in each round, so nothing carries over from
    // the case before.
    renderer.SetSprite(Sprite::Create(texture, c.pivot, 100));
    renderer.SetFlipX(c.flipX);
    object.GetTransform().SetLocalScale(c.scale);
    object.GetTransform().SetEulerAngles({0, 0, c.rotationZ});
    const Bounds bounds = renderer.Bounds();
    ExpectVector(bounds.Min(), c.min);
    ExpectVector(bounds.Max(), c.max);
  }
}

TEST_F(SpriteRendererTest, BoundsFollowAParent) {
  auto& parent = world().CreateObject("Board");
  auto& child = world().CreateObject("Piece", &parent.GetTransform());
  auto& renderer = child.AddComponent<SpriteRenderer>();
  renderer.SetSprite(Sprite::Create(texture, Rect{0, 0, 100, 100}, {0.5f, 0.5f}, 100));
  child.GetTransform().SetLocalPosition({1, 0, 0});
  parent.GetTransform().SetPosition({10, 5, 0});
  parent.GetTransform().SetLocalScale({3, 3, 1});
  // The parent's scale acts on the child's offset, 10 + 3 * 1 = 13, and on the 1 x 1 unit sprite,
  // which grows to 3 x 3.
  ExpectVector(renderer.Bounds().center, {13, 5, 0});
  ExpectVector(renderer.Bounds().size, {3, 3, 0});
}

}  // namespace
}  // namespace quillow::testing

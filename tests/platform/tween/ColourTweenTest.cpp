/*
 * Checks tweens of colours, alpha, anchored positions and arbitrary values by stepping the world
 * to a set time and comparing the target. Tweens of a single channel must leave the others to the
 * game, so two tests change another channel halfway and expect the change to survive.
 */
#include <gtest/gtest.h>

#include "tests/platform/tween/TweenFixture.h"

namespace quillow::testing {
namespace {

TEST_F(TweenTest, ColourTweenBlendsEveryChannel) {
  GameObject& object = MakeObject("wheel");
  Swatch& sprite = object.AddComponent<Swatch>();
  sprite.colour = {1, 1, 1, 1};
  Tweens::DOColor(sprite, {0.2f, 0.6f, 1.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
  StepUntilTime(0.25);
  // Halfway along a linear ease each channel has covered half its distance: red goes from 1
  // towards 0.2 and stands at 1 - 0.8 * 0.5 = 0.6.
  EXPECT_NEAR(sprite.colour.r, 0.6f, 1e-5f);
  EXPECT_NEAR(sprite.colour.g, 0.8f, 1e-5f);
  EXPECT_NEAR(sprite.colour.b, 1.0f, 1e-5f);
  EXPECT_NEAR(sprite.colour.a, 0.5f, 1e-5f);
  StepUntilTime(0.5);
  // At the end the target itself must be there, with no rounding left over, hence the exact
  // comparison.
  EXPECT_EQ(sprite.colour, (Color{0.2f, 0.6f, 1.0f, 0.0f}));
}

TEST_F(TweenTest, FadeWritesOnlyAlphaThroughTheSetter) {
  GameObject& object = MakeObject("arrow");
  Swatch& sprite = object.AddComponent<Swatch>();
  sprite.colour = {0.2f, 0.4f, 0.6f, 1};
  Tweens::DOFade(sprite, 0, 0.5f);
  StepUntilTime(0.25);
  EXPECT_GT(sprite.writes, 0);
  sprite.colour.r = 0.9f;  // recoloured by the game mid-fade
  StepUntilTime(0.5);
  EXPECT_EQ(sprite.colour, (Color{0.9f, 0.4f, 0.6f, 0}));
}

TEST_F(TweenTest, AnchoredYTweenLeavesXToTheGame) {
  GameObject& object = MakeObject("panel");
  Swatch& panel = object.AddComponent<Swatch>();
  Tweens::DOAnchorPosY(panel, 100, 0.5f);
  StepUntilTime(0.25);
  panel.anchored.x = 7;
  StepUntilTime(0.5);
  EXPECT_EQ(panel.anchored, Vector2(7, 100));
}

TEST_F(TweenTest, GenericTweensCarryAnyValueAndEndWithTheirComponent) {
  GameObject& object = MakeObject("holder");
  Swatch& swatch = object.AddComponent<Swatch>();
  Swatch* s = &swatch;
  Tween anchored = Tweens::To<Vector2>(
      swatch, [s] { return s->anchored; }, [s](Vector2 v) { s->anchored = v; }, Vector2(4, 8), 0.5f);
  // This value belongs to no component, so its tween is tied to the world instead.
  Vector3 free{0, 0, 0};
  Tweens::To<Vector3>(
      world(), [&] { return free; }, [&](Vector3 v) { free = v; }, Vector3(1, 2, 3), 0.5f);
  StepUntilTime(0.5);
  EXPECT_EQ(swatch.anchored, Vector2(4, 8));
  EXPECT_EQ(free, Vector3(1, 2, 3));

  Tween later = Tweens::To<Vector2>(
      swatch, [s] { return s->anchored; }, [s](Vector2 v) { s->anchored = v; }, Vector2(0, 0), 1.0f);
  // The tween still has its full second to run, and its functions use a raw pointer to the swatch.
  // It must end with the component, or the steps that follow would write through a dangling
  // pointer.
  world().Destroy(object);
  StepUntilTime(2.0);
  EXPECT_FALSE(later.IsActive());
  // With an empty owner the tween is inactive from the start.
  EXPECT_FALSE(Tweens::To<float>(
                   Ref<Component>(), [] { return 0.0f; }, [](float) {}, 1.0f, 1.0f)
                   .IsActive());
}

}  // namespace
}  // namespace quillow::testing

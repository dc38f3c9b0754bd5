/*
 * Runs a fade, two colour changes and an anchored move side by side on a sprite, an image, a text
 * and a rect transform, then reads the four end values through their getters.
 */
#include <gtest/gtest.h>

#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/platform/tween/TweenFixture.h"

namespace quillow::testing {
namespace {

// The engine's own coloured and anchored components take the same tweens as the stand-ins.
TEST_F(TweenTest, SpritesImagesTextsAndRectTransformsTakeTheirTweens) {
  GameObject& wheel = MakeObject("wheel");
  SpriteRenderer& sprite = wheel.AddComponent<SpriteRenderer>();
  GameObject& panel = MakeObject("panel");
  Image& image = panel.AddComponent<Image>();
  Text& text = panel.AddComponent<Text>();
  RectTransform& rect = RectTransform::Ensure(panel);
  // Only y is tweened, so the 12 must still be there at the end.
  rect.SetAnchoredPosition({12, -300});

  Tweens::DOFade(sprite, 0, 0.5f);
  Tweens::DOColor(image, Color::Red(), 0.5f);
  Tweens::DOColor(text, Color{0, 0, 1, 0.5f}, 0.5f);
  Tweens::DOAnchorPosY(rect, 2900, 0.5f);
  StepUntilTime(0.5);

  // No colour was set on the sprite, so the white here is its starting colour with the alpha taken
  // to 0.
  EXPECT_EQ(sprite.GetColor(), (Color{1, 1, 1, 0}));
  EXPECT_EQ(image.GetColor(), Color::Red());
  EXPECT_EQ(text.GetColor(), (Color{0, 0, 1, 0.5f}));
  EXPECT_EQ(rect.AnchoredPosition(), Vector2(12, 2900));
}

}  // namespace
}  // namespace quillow::testing

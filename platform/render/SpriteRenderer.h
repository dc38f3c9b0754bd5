#pragma once
// Draws a sprite at its object's placement, tinted by a colour (alpha included) and optionally
// mirrored. Mirroring turns the picture about the pivot, as if the object's x scale were negated.
#include <memory>

#include "platform/core/MathUtil.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace quillow {

class SpriteRenderer : public Renderer {
 public:
  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

  Color GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }

  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

  // The sprite's box carried through the object's world placement (rotation and scale included).
  quillow::Bounds Bounds() const override;
  // The sprite's box in the object's own space, mirrored like the picture.
  quillow::Bounds LocalBounds() const;

 private:
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace quillow

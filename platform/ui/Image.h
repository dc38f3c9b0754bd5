#pragma once
// A picture (a sprite) on a canvas, tinted by its colour.
#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace quillow {

class Image : public Graphic {
 public:
  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  // Keep the sprite's proportions inside the rectangle when drawn.
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

 private:
  std::shared_ptr<Sprite> sprite_;
  bool preserveAspect_ = false;
};

}  // namespace quillow

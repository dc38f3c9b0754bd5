#pragma once
// A texture shown as it is on a canvas (a screenshot slot, the touch cursor), tinted by its colour;
// the uv rectangle picks the part of the texture that is shown (0..1 on both axes).
#include <memory>

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace quillow {

class RawImage : public Graphic {
 public:
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
  Rect UvRect() const { return uvRect_; }
  void SetUvRect(Rect uv) { uvRect_ = uv; }

 private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace quillow

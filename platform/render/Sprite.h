#pragma once
// A picture cut from a texture: a rectangle of its pixels, a pivot (the point that sits on the
// object's position) and a scale of pixels per world unit. Held as std::shared_ptr<Sprite>.
#include <memory>
#include <string>
#include <utility>

#include "platform/core/MathUtil.h"
#include "platform/render/Bounds.h"
#include "platform/render/Texture.h"

namespace quillow {

class Sprite {
 public:
  // The rectangle is in texture pixels from the lower left; the pivot is a fraction of the
  // rectangle (0.5, 0.5 is its centre). A missing texture, a rectangle that leaves the texture
  // or a scale that is not positive makes no sprite: the answer is empty (and logged).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
  // A sprite covering the whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f);

  Sprite(std::shared_ptr<Texture> texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  const Rect& GetRect() const { return rect_; }
  // The pivot as a fraction of the rectangle, as given to Create.
  Vector2 Pivot() const { return pivot_; }
  // The pivot in pixels from the rectangle's lower-left corner.
  Vector2 PivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  // The picture's box in the object's own space, in world units, around the pivot.
  quillow::Bounds LocalBounds() const;

 private:
  std::string name_;
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace quillow

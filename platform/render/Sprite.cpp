/*
 * Makes sprites from a texture and a rectangle, and works out their box around the pivot. Both
 * Create forms end in the same check, which answers nullptr with a warning, while the constructor
 * corrects only the scale.
 */
#include "platform/render/Sprite.h"

#include "platform/core/World.h"

namespace quillow {
namespace {

// With no current world the message is dropped, so Create also works outside a run.
void Warn(const std::string& message) {
  if (World* world = World::CurrentOrNull()) world->Log().Warning(message);
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect, Vector2 pivot,
                                       float pixelsPerUnit) {
  if (!texture) {
    Warn("Sprite.Create: no texture");
    return nullptr;
  }
  // Edges may touch the texture's: x 32 with width 32 fits a texture 64 wide. A NaN fails these
  // comparisons and is refused.
  const bool inside = rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                      rect.XMax() <= static_cast<float>(texture->Width()) &&
                      rect.YMax() <= static_cast<float>(texture->Height());
  if (!inside || !(pixelsPerUnit > 0)) {
    Warn("Sprite.Create: the rectangle (" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " +
         std::to_string(rect.width) + ", " + std::to_string(rect.height) + ") does not lie inside the texture \"" +
         texture->Name() + "\" or the pixels per unit are not positive");
    return nullptr;
  }
  return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector2 pivot, float pixelsPerUnit) {
  // Handled before the size is read from the texture; the other form logs the warning.
  if (!texture) return Create(nullptr, Rect{}, pivot, pixelsPerUnit);
  const Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  return Create(std::move(texture), whole, pivot, pixelsPerUnit);
}

Sprite::Sprite(std::shared_ptr<Texture> texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100) {}

quillow::Bounds Sprite::LocalBounds() const {
  // A 200 by 100 rectangle at 100 pixels per unit measures 2 by 1. Pivot (0, 0) puts the centre at
  // (1, 0.5), pivot (0.5, 0.5) at the origin.
  const Vector3 size{rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_, 0};
  const Vector3 center{(0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y, 0};
  return {center, size};
}

}  // namespace quillow

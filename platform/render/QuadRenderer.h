#pragma once
// A flat quad drawn with its material: `size` world units (before the object's scale) in the
// object's local x–y plane, centred on the object, its texture coordinates running from (0, 0) at
// the lower-left corner to (1, 1) at the upper right. The material's shader program colours every
// covered pixel; a material whose shader has no program shows its main texture (sampled by the
// texture's filter and wrap modes) tinted by its "_Color". Nothing is drawn without a material.
//
// The compositor draws quad renderers after the sprites, over them: lowest SortingOrder() first,
// then the farthest first. Screen effects (a sheet before the camera) and overlays lying on the
// ground (a fog) are what they are for.
#include "platform/core/MathUtil.h"
#include "platform/render/Bounds.h"
#include "platform/render/Renderer.h"

namespace quillow {

class QuadRenderer : public Renderer {
 public:
  Vector2 size{1, 1};

  // The quad in the object's own space.
  quillow::Bounds LocalBounds() const { return {Vector3{0, 0, 0}, Vector3{size.x, size.y, 0}}; }
  quillow::Bounds Bounds() const override;
};

}  // namespace quillow

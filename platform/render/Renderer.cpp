/*
 * Supplies the fallback box, a single point, which SpriteRenderer also answers while it has no
 * sprite.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Transform.h"

namespace quillow {

quillow::Bounds Renderer::Bounds() const { return {GetTransform().Position(), Vector3{0, 0, 0}}; }

}  // namespace quillow

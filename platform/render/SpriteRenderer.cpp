/*
 * Works out a sprite's box, first mirrored in local space, then in the world by growing a box
 * around its four transformed corners. Without a sprite the world box falls back to the base
 * class's.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Transform.h"

namespace quillow {

quillow::Bounds SpriteRenderer::LocalBounds() const {
  if (!sprite_) return {};
  quillow::Bounds local = sprite_->LocalBounds();
  // Mirroring about the pivot at the origin moves the centre but keeps the size: a box over 0 to 2
  // has centre 1, and with centre -1 covers -2 to 0.
  if (flipX_) local.center.x = -local.center.x;
  if (flipY_) local.center.y = -local.center.y;
  return local;
}

quillow::Bounds SpriteRenderer::Bounds() const {
  if (!sprite_) return Renderer::Bounds();
  const quillow::Bounds local = LocalBounds();
  const Matrix4 toWorld = GetTransform().LocalToWorldMatrix();
  const Vector3 lo = local.Min(), hi = local.Max();
  quillow::Bounds world{Vector3(toWorld * Vector4(lo, 1)), Vector3{0, 0, 0}};
  for (int corner = 1; corner < 4; ++corner) {
    const Vector3 p{(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, lo.z};
    world.Encapsulate(Vector3(toWorld * Vector4(p, 1)));
  }
  return world;
}

}  // namespace quillow

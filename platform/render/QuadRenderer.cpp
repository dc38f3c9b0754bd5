/*
 * Builds a quad's world box by carrying its four local corners through the object's matrix, so a
 * rotated or scaled quad is still fully covered.
 */
#include "platform/render/QuadRenderer.h"

#include "platform/core/Transform.h"

namespace quillow {

quillow::Bounds QuadRenderer::Bounds() const {
  const quillow::Bounds local = LocalBounds();
  const Matrix4 toWorld = GetTransform().LocalToWorldMatrix();
  const Vector3 lo = local.Min(), hi = local.Max();
  quillow::Bounds world{Vector3(toWorld * Vector4(lo, 1)), Vector3{0, 0, 0}};
  // Corner 0 already seeds the box; bit 0 picks x and bit 1 picks y, so corner 2 is (lo.x, hi.y).
  for (int corner = 1; corner < 4; ++corner) {
    const Vector3 p{(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, 0};
    world.Encapsulate(Vector3(toWorld * Vector4(p, 1)));
  }
  return world;
}

}  // namespace quillow

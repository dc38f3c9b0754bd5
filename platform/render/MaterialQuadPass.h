#pragma once
// The compositor's pass for quad renderers: every active, enabled QuadRenderer with a material,
// on a layer the camera draws and between its clip planes, lowest SortingOrder() first, then the
// farthest first. Each covered pixel (its centre inside the quad) gets the colour of the
// material's shader program at that point of the quad, blended "source over".
#include <glm/mat3x3.hpp>

#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace quillow {

class Camera;
class DrawCache;
class Material;
class World;

class MaterialQuadPass {
 public:
  // With a cache, plain textured materials on upright quads that stay put are laid from it.
  static void Draw(World& world, Texture& frame, const Camera& camera, DrawCache* cache = nullptr);

  // The span function a material draws with: its shader's program, or the main texture tinted
  // by "_Color" when the shader has none; empty (nothing to draw) for a tint of alpha 0.
  static SpanShader ShaderFor(const Material& material);

  // Colours the pixels of the frame whose centres the unit square covers under unitToScreen
  // ((u, v, 1) to homogeneous screen pixels), run by run along each row. Quads with a corner
  // behind the eye are skipped.
  static void ShadeQuad(Texture& frame, const glm::mat3& unitToScreen, const SpanShader& shade);
  // The same with a run function: its runs (one colour, or each pixel's bytes) blended over
  // each row's covered run.
  static void ShadeQuad(Texture& frame, const glm::mat3& unitToScreen, const RunShader& shade);
  // The same with a per-pixel function, called for each covered pixel.
  static void ShadeQuad(Texture& frame, const glm::mat3& unitToScreen, const PixelShader& shade);
};

}  // namespace quillow

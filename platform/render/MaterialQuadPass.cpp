#include "platform/render/MaterialQuadPass.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/TextureSampler.h"

namespace quillow {
namespace {

struct QuadDraw {
  const QuadRenderer* renderer;
  float distance;
  glm::mat3 unitToScreen;
};

inline int Div255(int x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// To 0..255, rounded to the nearest (halves up); NaN reads as 0.
inline int Channel(float value) {
  if (!(value > 0)) return 0;
  return value >= 1 ? 255 : static_cast<int>(value * 255 + 0.5f);
}

inline void BlendOver(Color32& dst, const Color& src) {
  const int a = Channel(src.a);
  if (a <= 0) return;
  const int r = Channel(src.r), g = Channel(src.g), b = Channel(src.b);
  if (a >= 255) {
    dst = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
    return;
  }
  const int keep = 255 - a;
  dst.r = static_cast<std::uint8_t>(Div255(r * a + dst.r * keep));
  dst.g = static_cast<std::uint8_t>(Div255(g * a + dst.g * keep));
  dst.b = static_cast<std::uint8_t>(Div255(b * a + dst.b * keep));
  dst.a = static_cast<std::uint8_t>(a + Div255(dst.a * keep));
}

}  // namespace

PixelShader MaterialQuadPass::ShaderFor(const Material& material) {
  if (const auto& shader = material.GetShader(); shader && shader->HasProgram()) return shader->Prepare(material);
  const std::shared_ptr<Texture> texture = material.MainTexture();
  const Color tint = material.GetColor();
  // A fully transparent tint draws nothing: no need to visit the pixels.
  if (!(tint.a > 0)) return {};
  if (!texture) return [tint](Vector2) { return tint; };
  // The sampler reads the texture's uploaded pixels; holding the texture keeps them alive for
  // the drawing.
  return [texture, sampler = TextureSampler(texture.get()), tint](Vector2 uv) {
    const Color c = sampler.Sample(uv);
    return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
  };
}

void MaterialQuadPass::ShadeQuad(Texture& frame, const glm::mat3& unitToScreen, const PixelShader& shade) {
  const int width = frame.Width(), height = frame.Height();
  if (!shade || width <= 0 || height <= 0) return;
  double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
  for (int corner = 0; corner < 4; ++corner) {
    const glm::vec3 p = unitToScreen * glm::vec3(corner & 1, (corner >> 1) & 1, 1);
    if (!(p.z > 0)) return;
    minX = std::min(minX, double(p.x / p.z));
    maxX = std::max(maxX, double(p.x / p.z));
    minY = std::min(minY, double(p.y / p.z));
    maxY = std::max(maxY, double(p.y / p.z));
  }
  const glm::dmat3 toScreen(unitToScreen);
  const double det = glm::determinant(toScreen);
  if (!std::isfinite(det) || std::abs(det) < 1e-12) return;
  const glm::dmat3 toUnit = glm::inverse(toScreen);

  const int x0 = std::max(0, static_cast<int>(std::ceil(std::max(minX, -1.0) - 0.5)));
  const int x1 = std::min(width - 1, static_cast<int>(std::floor(std::min(maxX, double(width) + 1) - 0.5)));
  const int y0 = std::max(0, static_cast<int>(std::ceil(std::max(minY, -1.0) - 0.5)));
  const int y1 = std::min(height - 1, static_cast<int>(std::floor(std::min(maxY, double(height) + 1) - 0.5)));
  if (x0 > x1 || y0 > y1) return;

  std::span<Color32> pixels = frame.MutablePixels();
  const glm::dvec3 stepX = toUnit[0];
  // Without perspective the quad's point simply steps along a row, with no division per pixel.
  if (toUnit[0].z == 0 && toUnit[1].z == 0 && toUnit[2].z > 0) {
    const double inv = 1.0 / toUnit[2].z;
    const double du = stepX.x * inv, dv = stepX.y * inv;
    for (int py = y0; py <= y1; ++py) {
      const glm::dvec3 h = toUnit[0] * (x0 + 0.5) + toUnit[1] * (py + 0.5) + toUnit[2];
      double u = h.x * inv, v = h.y * inv;
      Color32* row = pixels.data() + static_cast<std::size_t>(py) * width;
      for (int px = x0; px <= x1; ++px, u += du, v += dv) {
        if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
        BlendOver(row[px], shade(Vector2(static_cast<float>(u), static_cast<float>(v))));
      }
    }
    return;
  }
  for (int py = y0; py <= y1; ++py) {
    glm::dvec3 h = toUnit[0] * (x0 + 0.5) + toUnit[1] * (py + 0.5) + toUnit[2];
    Color32* row = pixels.data() + static_cast<std::size_t>(py) * width;
    for (int px = x0; px <= x1; ++px, h += stepX) {
      if (!(h.z > 0)) continue;
      const double u = h.x / h.z, v = h.y / h.z;
      if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
      BlendOver(row[px], shade(Vector2(static_cast<float>(u), static_cast<float>(v))));
    }
  }
}

void MaterialQuadPass::Draw(World& world, Texture& frame, const Camera& camera) {
  const Matrix4 view = camera.ViewMatrix();
  const Matrix4 viewProjection = camera.ProjectionMatrix() * view;
  const float halfW = static_cast<float>(frame.Width()) * 0.5f;
  const float halfH = static_cast<float>(frame.Height()) * 0.5f;
  const glm::mat3 toPixels(glm::vec3(halfW, 0, 0), glm::vec3(0, halfH, 0), glm::vec3(halfW, halfH, 1));

  std::vector<QuadDraw> draws;
  for (const QuadRenderer* renderer : world.FindObjectsOfType<QuadRenderer>()) {
    if (!renderer->IsActiveAndEnabled() || renderer->IsDestroyed() || renderer->GetGameObject().IsDestroyed()) continue;
    if (!renderer->GetMaterial()) continue;
    const int layer = renderer->GetGameObject().Layer();
    if (layer >= 0 && layer < 32 && !(camera.cullingMask & (1u << layer))) continue;
    const Matrix4 model = renderer->GetTransform().LocalToWorldMatrix();
    const Matrix4 clip = viewProjection * model;
    const glm::mat3 objectToClip(glm::vec3(clip[0].x, clip[0].y, clip[0].w), glm::vec3(clip[1].x, clip[1].y, clip[1].w),
                                 glm::vec3(clip[3].x, clip[3].y, clip[3].w));
    const Bounds local = renderer->LocalBounds();
    const glm::mat3 unitToObject(glm::vec3(local.size.x, 0, 0), glm::vec3(0, local.size.y, 0),
                                 glm::vec3(local.Min().x, local.Min().y, 1));
    const float distance = -Vector3(view * model * Vector4(0, 0, 0, 1)).z;
    if (distance < camera.nearClipPlane || distance > camera.farClipPlane) continue;
    draws.push_back({renderer, distance, toPixels * objectToClip * unitToObject});
  }
  std::stable_sort(draws.begin(), draws.end(), [](const QuadDraw& a, const QuadDraw& b) {
    if (a.renderer->SortingOrder() != b.renderer->SortingOrder())
      return a.renderer->SortingOrder() < b.renderer->SortingOrder();
    return a.distance > b.distance;
  });
  for (const QuadDraw& draw : draws)
    ShadeQuad(frame, draw.unitToScreen, ShaderFor(*draw.renderer->GetMaterial()));
}

}  // namespace quillow

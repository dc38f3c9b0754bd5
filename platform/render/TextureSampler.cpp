/*
 * Binds a sampler to a texture's uploaded pixels and blends colours from them. Without a texture
 * or an upload pixels_ stays null, and reads through Sample then give the clear colour.
 */
#include "platform/render/TextureSampler.h"

#include <algorithm>
#include <cmath>

namespace quillow {

TextureSampler::TextureSampler(const Texture* texture)
    : TextureSampler(texture, texture ? texture->GetFilterMode() : FilterMode::Point,
                     texture ? texture->WrapMode() : TextureWrapMode::Repeat) {}

TextureSampler::TextureSampler(const Texture* texture, FilterMode filter, TextureWrapMode wrap)
    : bilinear_(filter != FilterMode::Point), wrap_(wrap) {
  if (!texture || texture->UploadedPixels().empty() || texture->UploadedWidth() <= 0 || texture->UploadedHeight() <= 0)
    return;
  pixels_ = texture->UploadedPixels().data();
  // The size must be the upload's, since the CPU side may already have another one.
  width_ = texture->UploadedWidth();
  height_ = texture->UploadedHeight();
}

// Reduces the value to one repeat, then shifts it two sizes outwards so that clamping still finds
// the right edge. For size 4, 101.5 becomes 1.5 + 8 = 9.5 and gives 9, which repeats to 1 and
// clamps to 3.
int TextureSampler::FarFloorToInt(double value, int size) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(
      std::floor(std::fmod(value, static_cast<double>(size)) + (value > 0 ? 2.0 * size : -2.0 * size)));
}

Color TextureSampler::SampleBilinear(Vector2 uv) const {
  const double fx = static_cast<double>(uv.x) * width_;
  const double fy = static_cast<double>(uv.y) * height_;

  // Texel centres sit at (i + 0.5) / size.
  const int x0 = FloorToInt(fx - 0.5, width_);
  const int y0 = FloorToInt(fy - 0.5, height_);
  const double gx = fx - 0.5 - std::floor(fx - 0.5);
  const double gy = fy - 0.5 - std::floor(fy - 0.5);
  // An infinite or NaN coordinate leaves no usable fraction; with 0 the blend rests on column 0
  // alone.
  const float tx = std::isfinite(gx) ? static_cast<float>(gx) : 0.0f;
  const float ty = std::isfinite(gy) ? static_cast<float>(gy) : 0.0f;
  const Color c00 = ToColor(Texel(x0, y0));
  const Color c10 = ToColor(Texel(x0 + 1, y0));
  const Color c01 = ToColor(Texel(x0, y0 + 1));
  const Color c11 = ToColor(Texel(x0 + 1, y0 + 1));
  auto mix = [&](float a, float b, float c, float d) {
    return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty;
  };
  return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
          mix(c00.a, c10.a, c01.a, c11.a)};
}

}  // namespace quillow

#include "platform/render/TextureSampler.h"

#include <algorithm>
#include <cmath>

namespace quillow {
namespace {

int Wrap(int i, int size, TextureWrapMode mode) {
  if (mode == TextureWrapMode::Clamp) return std::clamp(i, 0, size - 1);
  const int m = i % size;
  return m < 0 ? m + size : m;
}

// Texel index of a coordinate far outside 0..1 without overflowing int: only its place within
// one repeat matters, and a clamped one is at an edge anyway.
int FloorToInt(double value, int size) {
  if (!std::isfinite(value)) return 0;
  const double limit = 4.0 * size + 8.0;
  if (value > limit || value < -limit) value = std::fmod(value, static_cast<double>(size)) + (value > 0 ? 2.0 * size : -2.0 * size);
  return static_cast<int>(std::floor(value));
}

}  // namespace

TextureSampler::TextureSampler(const Texture* texture)
    : TextureSampler(texture, texture ? texture->GetFilterMode() : FilterMode::Point,
                     texture ? texture->WrapMode() : TextureWrapMode::Repeat) {}

TextureSampler::TextureSampler(const Texture* texture, FilterMode filter, TextureWrapMode wrap)
    : bilinear_(filter != FilterMode::Point), wrap_(wrap) {
  if (!texture || texture->UploadedPixels().empty() || texture->UploadedWidth() <= 0 || texture->UploadedHeight() <= 0)
    return;
  pixels_ = texture->UploadedPixels().data();
  width_ = texture->UploadedWidth();
  height_ = texture->UploadedHeight();
}

int TextureSampler::WrapX(int x) const { return Wrap(x, width_, wrap_); }
int TextureSampler::WrapY(int y) const { return Wrap(y, height_, wrap_); }

Color32 TextureSampler::Texel(int x, int y) const {
  if (!pixels_) return {};
  return pixels_[static_cast<std::size_t>(WrapY(y)) * width_ + WrapX(x)];
}

Color TextureSampler::Sample(Vector2 uv) const {
  if (!pixels_) return Color::Clear();
  const double fx = static_cast<double>(uv.x) * width_;
  const double fy = static_cast<double>(uv.y) * height_;
  if (!bilinear_) return Texel(FloorToInt(fx, width_), FloorToInt(fy, height_)).ToColor();

  // Texel centres sit at (i + 0.5) / size.
  const int x0 = FloorToInt(fx - 0.5, width_);
  const int y0 = FloorToInt(fy - 0.5, height_);
  const double gx = fx - 0.5 - std::floor(fx - 0.5);
  const double gy = fy - 0.5 - std::floor(fy - 0.5);
  const float tx = std::isfinite(gx) ? static_cast<float>(gx) : 0.0f;
  const float ty = std::isfinite(gy) ? static_cast<float>(gy) : 0.0f;
  const Color c00 = Texel(x0, y0).ToColor();
  const Color c10 = Texel(x0 + 1, y0).ToColor();
  const Color c01 = Texel(x0, y0 + 1).ToColor();
  const Color c11 = Texel(x0 + 1, y0 + 1).ToColor();
  auto mix = [&](float a, float b, float c, float d) {
    return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty;
  };
  return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
          mix(c00.a, c10.a, c01.a, c11.a)};
}

}  // namespace quillow

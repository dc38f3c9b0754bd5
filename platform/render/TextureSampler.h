#pragma once
// Reads a texture the way a shader does: at texture coordinates (u, v), 0..1 across the picture
// with (0, 0) at the lower-left corner, through the texture's filter mode (point: the texel under
// the point; bilinear and trilinear: the four nearest texel centres blended) and wrap mode
// (repeat: the picture tiles; clamp: the edge texels stretch outwards). It reads the uploaded
// picture, as the screen does, so a sampler is made for one drawing and must not outlive the
// texture or its next upload.
#include <cstdint>

#include "platform/core/MathUtil.h"
#include "platform/render/Color32.h"
#include "platform/render/Texture.h"

namespace quillow {

class TextureSampler {
 public:
  // Samples (0, 0, 0, 0) everywhere.
  TextureSampler() = default;
  // With the texture's own filter and wrap modes.
  explicit TextureSampler(const Texture* texture);
  TextureSampler(const Texture* texture, FilterMode filter, TextureWrapMode wrap);

  bool Empty() const { return pixels_ == nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  bool Bilinear() const { return bilinear_; }

  // The filtered colour at (u, v).
  [[gnu::always_inline]] Color Sample(Vector2 uv) const {
    if (!pixels_) return Color::Clear();
    if (!bilinear_) return ToColor(PointTexel(uv));
    return SampleBilinear(uv);
  }
  // The texel under (u, v), whatever the filter mode: what point sampling reads, as bytes, so a
  // shader can test or compare it before turning it into a colour ((0, 0, 0, 0) with nothing to read).
  [[gnu::always_inline]] Color32 PointTexel(Vector2 uv) const {
    if (!pixels_) return {};
    return Texel(FloorToInt(static_cast<double>(uv.x) * width_, width_),
                 FloorToInt(static_cast<double>(uv.y) * height_, height_));
  }
  // The column (row) of the texel that point sampling reads at u (v), wrapped or clamped:
  // PointTexel(uv) is TexelAt(PointColumn(uv.x), PointRow(uv.y)). 0 with nothing to read.
  [[gnu::always_inline]] int PointColumn(float u) const {
    if (!pixels_) return 0;
    return Wrap(FloorToInt(static_cast<double>(u) * width_, width_), width_);
  }
  [[gnu::always_inline]] int PointRow(float v) const {
    if (!pixels_) return 0;
    return Wrap(FloorToInt(static_cast<double>(v) * height_, height_), height_);
  }
  // The texel at a column and row inside the picture (as PointColumn and PointRow answer them).
  [[gnu::always_inline]] Color32 TexelAt(int x, int y) const {
    if (!pixels_) return {};
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
  }
  // One texel, its coordinates wrapped or clamped by the wrap mode.
  [[gnu::always_inline]] Color32 Texel(int x, int y) const {
    if (!pixels_) return {};
    return pixels_[static_cast<std::size_t>(Wrap(y, height_)) * width_ + Wrap(x, width_)];
  }

  // Bilinear sampling's pieces, for code that shares them between pixels: the texel column (row)
  // holding the coordinate in texels (u * width - 0.5 for the left one of the pair), and a column
  // (row) wrapped or clamped into the picture. Sample blends the texels TexelAt(WrapColumn(x),
  // WrapRow(y)) for x = FloorColumn(..), +1 and y = FloorRow(..), +1.
  int FloorColumn(double texels) const { return FloorToInt(texels, width_); }
  int FloorRow(double texels) const { return FloorToInt(texels, height_); }
  int WrapColumn(int x) const { return Wrap(x, width_); }
  int WrapRow(int y) const { return Wrap(y, height_); }

  // A texel as the sampler's colour (each channel / 255).
  static Color ToColor(Color32 c) { return {c.r * INV255, c.g * INV255, c.b * INV255, c.a * INV255}; }

 private:
  static constexpr float INV255 = 1.0f / 255.0f;
  int Wrap(int i, int size) const {
    if (wrap_ == TextureWrapMode::Clamp) return i < 0 ? 0 : (i >= size ? size - 1 : i);
    if (i >= 0 && i < size) return i;
    // One repeat away is the common case (coordinates a little past an edge): no division.
    if (i >= size && i < 2 * size) return i - size;
    if (i < 0 && i >= -size) return i + size;
    const int m = i % size;
    return m < 0 ? m + size : m;
  }
  // The texel index of a coordinate in texels. Far outside the texture only the place within one
  // repeat matters (and a clamped one is at an edge anyway), so huge values cannot overflow int.
  static int FloorToInt(double value, int size) {
    const double limit = 4.0 * size + 8.0;
    if (value > -limit && value < limit) {
      const int i = static_cast<int>(value);
      return (value < i) ? i - 1 : i;
    }
    return FarFloorToInt(value, size);
  }
  static int FarFloorToInt(double value, int size);
  Color SampleBilinear(Vector2 uv) const;

  const Color32* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool bilinear_ = false;
  TextureWrapMode wrap_ = TextureWrapMode::Repeat;
};

}  // namespace quillow

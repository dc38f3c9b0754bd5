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

  // The filtered colour at (u, v).
  Color Sample(Vector2 uv) const;
  // One texel, its coordinates wrapped or clamped by the wrap mode.
  Color32 Texel(int x, int y) const;

 private:
  int WrapX(int x) const;
  int WrapY(int y) const;

  const Color32* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool bilinear_ = false;
  TextureWrapMode wrap_ = TextureWrapMode::Repeat;
};

}  // namespace quillow

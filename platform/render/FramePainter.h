#pragma once
// Drawing into a frame of 8-bit RGBA pixels (rows from the bottom, like the screen): solid
// rectangles, textured quads under any projective placement, and text. Everything is blended
// over what is there ("source over", tinted by a colour whose alpha scales the source's).
// The compositor draws sprites with it; user-interface layers draw canvases and the
// immediate-mode interface with it, in screen pixels with the origin at the bottom left.
#include <string_view>

#include <glm/mat3x3.hpp>

#include "platform/core/MathUtil.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace quillow {

class DrawCache;
class FontFace;

class FramePainter {
 public:
  enum class HorizontalAlign { Left, Center, Right };
  enum class VerticalAlign { Top, Middle, Bottom };

  explicit FramePainter(Texture& frame) : frame_(frame) {}
  // Textured quads drawn the same way frame after frame are laid from the cache's samples.
  FramePainter(Texture& frame, DrawCache* cache) : frame_(frame), cache_(cache) {}

  int Width() const { return frame_.Width(); }
  int Height() const { return frame_.Height(); }

  // Sets every pixel, no blending.
  void Clear(Color32 color);
  // Pixels whose centres lie inside the rectangle.
  void FillRect(const Rect& rect, const Color& color);

  // Draws the texRect part (in texture pixels) of the texture's uploaded picture onto the quad
  // that unitToScreen maps the unit square to: (u, v, 1) goes to homogeneous screen coordinates,
  // with (0, 0) at texRect's lower-left corner. Point sampling takes the nearest texel; bilinear
  // blends four, never reaching outside texRect. Quads with a corner behind the eye are skipped.
  void DrawQuad(const glm::mat3& unitToScreen, const Texture& texture, const Rect& texRect, const Color& tint,
                bool bilinear);
  // Whether DrawQuad of this texture and tint writes every pixel of the frame with full alpha,
  // whatever was there: an opaque texture, a tint of full alpha, a quad reaching at least a
  // pixel past every edge of the frame.
  bool HidesFrame(const glm::mat3& unitToScreen, const Texture& texture, const Color& tint) const;
  // A texture stretched over a screen rectangle; uv is the part of the texture, as fractions.
  void DrawTexture(const Rect& screenRect, const Texture& texture, const Color& tint,
                   const Rect& uv = Rect{0, 0, 1, 1});
  // A sprite's picture stretched over a screen rectangle.
  void DrawSprite(const Rect& screenRect, const Sprite& sprite, const Color& tint, bool flipX = false);

  // Text laid out in the rectangle: lines break at "\n" and, with wrap, between words that would
  // run past the right edge. pixelSize is the em size in pixels. Returns the height used.
  float DrawText(const Rect& rect, std::string_view utf8, int pixelSize, const Color& color,
                 HorizontalAlign horizontal = HorizontalAlign::Left, VerticalAlign vertical = VerticalAlign::Top,
                 bool wrap = true, FontFace* font = nullptr);

 private:
  Texture& frame_;
  DrawCache* cache_ = nullptr;
};

}  // namespace quillow

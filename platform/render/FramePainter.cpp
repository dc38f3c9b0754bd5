#include "platform/render/FramePainter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/FontFace.h"

namespace quillow {
namespace {

// x / 255 rounded, exact for 0..65535.
inline int Div255(int x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

inline int Channel(float value) { return static_cast<int>(std::lround(Clamp01(std::isnan(value) ? 0 : value) * 255)); }

// Source over destination with a source in 0..255 per channel.
[[gnu::always_inline]] inline void Blend(Color32& dst, int r, int g, int b, int a) {
  if (a <= 0) return;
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

// The pixel columns whose centres x + 0.5 keep f0 + fx * x >= 0 (for every constraint given).
struct Span {
  double lo = -std::numeric_limits<double>::infinity();
  double hi = std::numeric_limits<double>::infinity();
  bool empty = false;
  void Keep(double f0, double fx) {
    if (fx == 0) {
      if (f0 < 0) empty = true;
    } else if (fx > 0) {
      lo = std::max(lo, -f0 / fx);
    } else {
      hi = std::min(hi, -f0 / fx);
    }
  }
};

struct TintInts {
  int r, g, b, a;
};


// Texel positions in 16.16 fixed point, shifted by BIAS texels so that the small negative
// positions near a quad's edge stay positive under the shifts.
constexpr std::int64_t ONE = 1 << 16;
constexpr std::int64_t BIAS = 4;

struct Source {
  const Color32* pixels;
  int width;
  int x0, y0, x1, y1;  // the texels that may be read: [x0, x1) x [y0, y1)
};

inline std::int64_t ToFixed(double texel) { return static_cast<std::int64_t>((texel + BIAS) * ONE); }

template <bool BILINEAR, bool PLAIN_TINT>
[[gnu::always_inline]] inline void ShadePixel(Color32& dst, std::int64_t fx, std::int64_t fy, const Source& src, const TintInts& t) {
  int r, g, b, a;
  if constexpr (!BILINEAR) {
    const int ix = std::clamp(static_cast<int>(fx >> 16) - static_cast<int>(BIAS), src.x0, src.x1 - 1);
    const int iy = std::clamp(static_cast<int>(fy >> 16) - static_cast<int>(BIAS), src.y0, src.y1 - 1);
    const Color32 c = src.pixels[static_cast<std::size_t>(iy) * src.width + ix];
    r = c.r, g = c.g, b = c.b, a = c.a;
  } else {
    const int ix = static_cast<int>(fx >> 16) - static_cast<int>(BIAS);
    const int iy = static_cast<int>(fy >> 16) - static_cast<int>(BIAS);
    const int wx = static_cast<int>((fx >> 8) & 255), wy = static_cast<int>((fy >> 8) & 255);
    const int x0 = std::clamp(ix, src.x0, src.x1 - 1), x1 = std::clamp(ix + 1, src.x0, src.x1 - 1);
    const int y0 = std::clamp(iy, src.y0, src.y1 - 1), y1 = std::clamp(iy + 1, src.y0, src.y1 - 1);
    const Color32* low = src.pixels + static_cast<std::size_t>(y0) * src.width;
    const Color32* high = src.pixels + static_cast<std::size_t>(y1) * src.width;
    const Color32 c00 = low[x0], c10 = low[x1], c01 = high[x0], c11 = high[x1];
    const int w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy), w01 = (256 - wx) * wy, w11 = wx * wy;
    r = (c00.r * w00 + c10.r * w10 + c01.r * w01 + c11.r * w11 + 32768) >> 16;
    g = (c00.g * w00 + c10.g * w10 + c01.g * w01 + c11.g * w11 + 32768) >> 16;
    b = (c00.b * w00 + c10.b * w10 + c01.b * w01 + c11.b * w11 + 32768) >> 16;
    a = (c00.a * w00 + c10.a * w10 + c01.a * w01 + c11.a * w11 + 32768) >> 16;
  }
  if constexpr (PLAIN_TINT) Blend(dst, r, g, b, a);
  else Blend(dst, Div255(r * t.r), Div255(g * t.g), Div255(b * t.b), Div255(a * t.a));
}

// One row of covered pixels. h is toUnit * (pixel centre, 1) at the first pixel and stepX its
// change per pixel; on an affine quad (no perspective) h.z stays put and the texel position
// simply steps, otherwise each pixel divides.
template <bool BILINEAR, bool PLAIN_TINT>
void ShadeRow(Color32* row, int px0, int px1, glm::dvec3 h, const glm::dvec3& stepX, bool affine, const Rect& texRect,
              const Source& src, const TintInts& t) {
  const double offset = BILINEAR ? 0.5 : 0.0;
  if (affine) {
    const double inv = 1.0 / h.z;
    std::int64_t fx = ToFixed(texRect.x + h.x * inv * texRect.width - offset);
    std::int64_t fy = ToFixed(texRect.y + h.y * inv * texRect.height - offset);
    const auto dfx = static_cast<std::int64_t>(stepX.x * inv * texRect.width * ONE);
    const auto dfy = static_cast<std::int64_t>(stepX.y * inv * texRect.height * ONE);
    for (int px = px0; px <= px1; ++px, fx += dfx, fy += dfy) ShadePixel<BILINEAR, PLAIN_TINT>(row[px], fx, fy, src, t);
    return;
  }
  for (int px = px0; px <= px1; ++px, h += stepX) {
    if (!(h.z > 0)) continue;
    const double inv = 1.0 / h.z;
    const double u = std::clamp(h.x * inv, 0.0, 1.0), v = std::clamp(h.y * inv, 0.0, 1.0);
    ShadePixel<BILINEAR, PLAIN_TINT>(row[px], ToFixed(texRect.x + u * texRect.width - offset),
                                     ToFixed(texRect.y + v * texRect.height - offset), src, t);
  }
}

}  // namespace

void FramePainter::Clear(Color32 color) {
  std::span<Color32> pixels = frame_.MutablePixels();
  std::fill(pixels.begin(), pixels.end(), color);
}

void FramePainter::FillRect(const Rect& rect, const Color& color) {
  const int a = Channel(color.a);
  if (a == 0) return;
  const int x0 = std::max(0, static_cast<int>(std::ceil(rect.x - 0.5f)));
  const int x1 = std::min(Width(), static_cast<int>(std::ceil(rect.XMax() - 0.5f)));
  const int y0 = std::max(0, static_cast<int>(std::ceil(rect.y - 0.5f)));
  const int y1 = std::min(Height(), static_cast<int>(std::ceil(rect.YMax() - 0.5f)));
  const int r = Channel(color.r), g = Channel(color.g), b = Channel(color.b);
  std::span<Color32> pixels = frame_.MutablePixels();
  for (int y = y0; y < y1; ++y) {
    Color32* row = pixels.data() + static_cast<std::size_t>(y) * Width();
    for (int x = x0; x < x1; ++x) Blend(row[x], r, g, b, a);
  }
}

void FramePainter::DrawQuad(const glm::mat3& unitToScreen, const Texture& texture, const Rect& texRect,
                            const Color& tint, bool bilinear) {
  const std::span<const Color32> source = texture.UploadedPixels();
  const int tw = texture.UploadedWidth(), th = texture.UploadedHeight();
  const int width = Width(), height = Height();
  if (source.empty() || tw <= 0 || th <= 0 || width <= 0 || height <= 0) return;
  const TintInts t{Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a)};
  if (t.a == 0) return;

  // Where the unit square's corners land; a corner behind the eye (w <= 0) skips the quad.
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

  // The texels the quad may read: texRect, kept inside the uploaded picture.
  const int rx0 = std::clamp(static_cast<int>(std::floor(texRect.x)), 0, tw - 1);
  const int ry0 = std::clamp(static_cast<int>(std::floor(texRect.y)), 0, th - 1);
  const int rx1 = std::clamp(static_cast<int>(std::ceil(texRect.XMax())), rx0 + 1, tw);
  const int ry1 = std::clamp(static_cast<int>(std::ceil(texRect.YMax())), ry0 + 1, th);

  const int py0 = std::max(0, static_cast<int>(std::ceil(minY - 0.5)));
  const int py1 = std::min(height - 1, static_cast<int>(std::floor(maxY - 0.5)));
  const int boxX0 = std::max(0, static_cast<int>(std::ceil(minX - 0.5)));
  const int boxX1 = std::min(width - 1, static_cast<int>(std::floor(maxX - 0.5)));
  if (py0 > py1 || boxX0 > boxX1) return;

  // (a, b, c) = toUnit * (x, y, 1) is linear in x along a row, and the pixel is inside the quad
  // when 0 <= a < c and 0 <= b < c (c > 0 in front of the eye), so each row's run of covered
  // pixels is found once and the inner loop only samples.
  const glm::dvec3 stepX = toUnit[0];
  const bool affine = toUnit[0].z == 0 && toUnit[1].z == 0 && toUnit[2].z > 0;
  const bool plainTint = t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
  const Source src{source.data(), tw, rx0, ry0, rx1, ry1};
  std::span<Color32> pixels = frame_.MutablePixels();
  for (int py = py0; py <= py1; ++py) {
    const glm::dvec3 rowStart = toUnit[1] * (py + 0.5) + toUnit[2];
    Span span;
    span.Keep(rowStart.z, stepX.z);
    span.Keep(rowStart.x, stepX.x);
    span.Keep(rowStart.z - rowStart.x, stepX.z - stepX.x);
    span.Keep(rowStart.y, stepX.y);
    span.Keep(rowStart.z - rowStart.y, stepX.z - stepX.y);
    if (span.empty || span.lo > span.hi) continue;
    const int px0 = std::max(boxX0, static_cast<int>(std::ceil(std::max(span.lo, -1.0) - 0.5)));
    const int px1 = std::min(boxX1, static_cast<int>(std::floor(std::min(span.hi, double(width) + 1) - 0.5)));
    if (px0 > px1) continue;
    Color32* row = pixels.data() + static_cast<std::size_t>(py) * width;
    const glm::dvec3 h = rowStart + stepX * (px0 + 0.5);
    if (bilinear) {
      if (plainTint) ShadeRow<true, true>(row, px0, px1, h, stepX, affine, texRect, src, t);
      else ShadeRow<true, false>(row, px0, px1, h, stepX, affine, texRect, src, t);
    } else {
      if (plainTint) ShadeRow<false, true>(row, px0, px1, h, stepX, affine, texRect, src, t);
      else ShadeRow<false, false>(row, px0, px1, h, stepX, affine, texRect, src, t);
    }
  }
}

void FramePainter::DrawTexture(const Rect& screenRect, const Texture& texture, const Color& tint, const Rect& uv) {
  const glm::mat3 unitToScreen(glm::vec3(screenRect.width, 0, 0), glm::vec3(0, screenRect.height, 0),
                               glm::vec3(screenRect.x, screenRect.y, 1));
  const auto tw = static_cast<float>(texture.UploadedWidth()), th = static_cast<float>(texture.UploadedHeight());
  const Rect texRect{uv.x * tw, uv.y * th, uv.width * tw, uv.height * th};
  DrawQuad(unitToScreen, texture, texRect, tint, texture.GetFilterMode() != FilterMode::Point);
}

void FramePainter::DrawSprite(const Rect& screenRect, const Sprite& sprite, const Color& tint, bool flipX) {
  if (!sprite.GetTexture()) return;
  const float x = flipX ? screenRect.XMax() : screenRect.x;
  const float w = flipX ? -screenRect.width : screenRect.width;
  const glm::mat3 unitToScreen(glm::vec3(w, 0, 0), glm::vec3(0, screenRect.height, 0), glm::vec3(x, screenRect.y, 1));
  DrawQuad(unitToScreen, *sprite.GetTexture(), sprite.GetRect(), tint,
           sprite.GetTexture()->GetFilterMode() != FilterMode::Point);
}

float FramePainter::DrawText(const Rect& rect, std::string_view utf8, int pixelSize, const Color& color,
                             HorizontalAlign horizontal, VerticalAlign vertical, bool wrap, FontFace* font) {
  if (!font) font = FontFace::Default();
  if (!font || pixelSize <= 0 || utf8.empty()) return 0;
  const std::u32string text = FontFace::DecodeUtf8(utf8);

  // Lay out lines: hard breaks first, then word wrap against the rectangle's width.
  std::vector<std::u32string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(U'\n', start);
    if (end == std::u32string::npos) end = text.size();
    std::u32string paragraph = text.substr(start, end - start);
    while (wrap && !paragraph.empty() && font->MeasureWidth(paragraph, pixelSize) > rect.width) {
      // The longest run that fits and ends where a line may break: at a space, or next to a
      // character of a script written without spaces. A first word too long stands alone.
      const auto canBreak = [&](std::size_t cut) {
        return paragraph[cut] == U' ' || FontFace::IsBreakAnywhere(paragraph[cut - 1]) ||
               (FontFace::IsBreakAnywhere(paragraph[cut]) && paragraph[cut - 1] != U' ');
      };
      std::size_t best = 0, first = 0;
      for (std::size_t cut = 1; cut < paragraph.size(); ++cut) {
        if (!canBreak(cut)) continue;
        if (first == 0) first = cut;
        if (font->MeasureWidth(std::u32string_view(paragraph).substr(0, cut), pixelSize) > rect.width) break;
        best = cut;
      }
      if (best == 0) best = first;
      if (best == 0) break;
      lines.push_back(paragraph.substr(0, best));
      const std::size_t next = paragraph.find_first_not_of(U' ', best);
      paragraph = next == std::u32string::npos ? std::u32string() : paragraph.substr(next);
    }
    lines.push_back(std::move(paragraph));
    start = end + 1;
  }

  const float lineHeight = font->LineHeight(pixelSize);
  const float total = lineHeight * static_cast<float>(lines.size());
  float top = rect.YMax();
  if (vertical == VerticalAlign::Middle) top = rect.y + (rect.height + total) * 0.5f;
  if (vertical == VerticalAlign::Bottom) top = rect.y + total;

  const TintInts t{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
  std::span<Color32> pixels = frame_.MutablePixels();
  const int width = Width(), height = Height();
  for (std::size_t line = 0; line < lines.size(); ++line) {
    const std::u32string& s = lines[line];
    float pen = rect.x;
    if (horizontal != HorizontalAlign::Left) {
      const float free = rect.width - font->MeasureWidth(s, pixelSize);
      pen += horizontal == HorizontalAlign::Center ? free * 0.5f : free;
    }
    const int baseline = static_cast<int>(std::lround(top - font->Ascent(pixelSize) - lineHeight * line));
    for (std::size_t i = 0; i < s.size(); ++i) {
      const FontFace::Glyph& glyph = font->GetGlyph(s[i], pixelSize);
      const int left = static_cast<int>(std::lround(pen)) + glyph.offsetX;
      // Bitmap rows run from the top; screen rows from the bottom.
      for (int gy = 0; gy < glyph.height; ++gy) {
        const int y = baseline - glyph.offsetY - 1 - gy;
        if (y < 0 || y >= height) continue;
        Color32* row = pixels.data() + static_cast<std::size_t>(y) * width;
        const std::uint8_t* coverage = glyph.coverage.data() + static_cast<std::size_t>(gy) * glyph.width;
        for (int gx = 0; gx < glyph.width; ++gx) {
          const int x = left + gx;
          if (x < 0 || x >= width || coverage[gx] == 0) continue;
          Blend(row[x], t.r, t.g, t.b, Div255(coverage[gx] * t.a));
        }
      }
      pen += glyph.advance;
      if (i + 1 < s.size()) pen += font->Kerning(s[i], s[i + 1], pixelSize);
    }
  }
  return total;
}

}  // namespace quillow

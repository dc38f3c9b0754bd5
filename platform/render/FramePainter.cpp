#include "platform/render/FramePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
// Turned quads also have an AVX2 path, chosen when the processor has it.
#define QUILLOW_TURNED_AVX2 1
#include <immintrin.h>
#endif

#include "platform/render/AlphaTiles.h"
#include "platform/render/DrawCache.h"
#include "platform/render/FontFace.h"
#include "platform/render/PixelBlend.h"
#include "platform/render/QuadProjection.h"

namespace quillow {
namespace {

inline int Channel(float value) { return static_cast<int>(std::lround(Clamp01(std::isnan(value) ? 0 : value) * 255)); }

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
  // The picture's AlphaTiles kinds, row after row of tileColumns, or nullptr (an opaque
  // picture, or no rows that look at them).
  const std::uint8_t* tiles = nullptr;
  int tileColumns = 0;
};

inline std::int64_t ToFixed(double texel) { return static_cast<std::int64_t>((texel + BIAS) * ONE); }

// With SAMPLES the tinted sample is written as it is, unblended (a draw being recorded).
template <bool BILINEAR, bool PLAIN_TINT, bool SAMPLES>
[[gnu::always_inline]] inline void ShadePixel(Color32& dst, std::int64_t fx, std::int64_t fy, const Source& src,
                                              const TintInts& t) {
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
  if constexpr (!PLAIN_TINT) r = Div255(r * t.r), g = Div255(g * t.g), b = Div255(b * t.b), a = Div255(a * t.a);
  if constexpr (SAMPLES)
    dst = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
           static_cast<std::uint8_t>(a)};
  else Blend(dst, r, g, b, a);
}

// One row of covered pixels. h is toUnit * (pixel centre, 1) at the first pixel and stepX its
// change per pixel; on an affine quad (no perspective) h.z stays put and the texel position
// simply steps, otherwise each pixel divides.
template <bool BILINEAR, bool PLAIN_TINT, bool SAMPLES>
void ShadeRow(Color32* row, int px0, int px1, glm::dvec3 h, const glm::dvec3& stepX, bool affine, const Rect& texRect,
              const Source& src, const TintInts& t) {
  const double offset = BILINEAR ? 0.5 : 0.0;
  if (affine) {
    const double inv = 1.0 / h.z;
    std::int64_t fx = ToFixed(texRect.x + h.x * inv * texRect.width - offset);
    std::int64_t fy = ToFixed(texRect.y + h.y * inv * texRect.height - offset);
    const auto dfx = static_cast<std::int64_t>(stepX.x * inv * texRect.width * ONE);
    const auto dfy = static_cast<std::int64_t>(stepX.y * inv * texRect.height * ONE);
    for (int px = px0; px <= px1; ++px, fx += dfx, fy += dfy)
      ShadePixel<BILINEAR, PLAIN_TINT, SAMPLES>(row[px], fx, fy, src, t);
    return;
  }
  for (int px = px0; px <= px1; ++px, h += stepX) {
    if (!(h.z > 0)) continue;
    const double inv = 1.0 / h.z;
    const double u = std::clamp(h.x * inv, 0.0, 1.0), v = std::clamp(h.y * inv, 0.0, 1.0);
    ShadePixel<BILINEAR, PLAIN_TINT, SAMPLES>(row[px], ToFixed(texRect.x + u * texRect.width - offset),
                                              ToFixed(texRect.y + v * texRect.height - offset), src, t);
  }
}

#if defined(__SSE2__)
// The bilinear rows of affine quads, two pixels at a time with SSE2 (part of every x86-64 CPU).
// The sums are the scalar path's, regrouped: (256 - wx) * [(256 - wy) c00 + wy c01] +
// wx * [(256 - wy) c10 + wy c11] is the same integer as the four-weight sum, so every pixel comes
// out exactly as ShadePixel makes it. Vertical blends stay within 0..65280 and are kept 32768
// lower so they fit signed 16-bit lanes for the horizontal multiply-add.

constexpr int VERTICAL_OFFSET = 32768;
// The horizontal sum comes out 256 * VERTICAL_OFFSET low; adding it back with the rounding half.
constexpr int HORIZONTAL_BACK = 256 * VERTICAL_OFFSET + 32768;

inline __m128i WeightPair(int w) { return _mm_set1_epi32((w << 16) | (256 - w)); }

// Blends of the rows low and high at texel columns a and b, lowered by VERTICAL_OFFSET:
// lanes (a.r, a.g, a.b, a.a, b.r, b.g, b.b, b.a) as signed 16 bits.
[[gnu::always_inline]] inline __m128i VerticalPair(const Color32* low, const Color32* high, int a, int b, __m128i wy) {
  const __m128i zero = _mm_setzero_si128();
  int words[4];
  std::memcpy(&words[0], low + a, 4);
  std::memcpy(&words[1], low + b, 4);
  std::memcpy(&words[2], high + a, 4);
  std::memcpy(&words[3], high + b, 4);
  const __m128i top = _mm_unpacklo_epi32(_mm_cvtsi32_si128(words[0]), _mm_cvtsi32_si128(words[1]));
  const __m128i bottom = _mm_unpacklo_epi32(_mm_cvtsi32_si128(words[2]), _mm_cvtsi32_si128(words[3]));
  const __m128i pairs = _mm_unpacklo_epi8(top, bottom);
  const __m128i offset = _mm_set1_epi32(VERTICAL_OFFSET);
  const __m128i va = _mm_sub_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(pairs, zero), wy), offset);
  const __m128i vb = _mm_sub_epi32(_mm_madd_epi16(_mm_unpackhi_epi8(pairs, zero), wy), offset);
  return _mm_packs_epi32(va, vb);
}

// One sample from a vertical pair: 32-bit lanes r, g, b, a.
[[gnu::always_inline]] inline __m128i Horizontal(__m128i verticalPair, __m128i wx) {
  const __m128i interleaved = _mm_unpacklo_epi16(verticalPair, _mm_srli_si128(verticalPair, 8));
  return _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(interleaved, wx), _mm_set1_epi32(HORIZONTAL_BACK)), 16);
}

struct SimdTint {
  __m128i tint;         // r, g, b, a twice
  __m128i alphaLane;    // 0xFFFF in the alpha lanes
  __m128i colourLanes;  // 0xFFFF in the colour lanes
  bool plain;
  bool opaque;              // the texture is opaque and the tint's alpha whole: nothing shows through
  bool wholeAlpha = false;  // the tint's alpha is whole: a solid block of texels hides what is under it
  // A draw being recorded (samples, unblended): pixels over clear texels are written clear
  // without sampling (what a clear sample's colour is does not matter: it is never laid).
  bool samples = false;
};

// Tints two samples (16-bit lanes of two pixels) and lays them over the two pixels at dst, as
// Blend does: source over, with an alpha of 0 keeping the pixel and 255 replacing it.
[[gnu::always_inline]] inline __m128i Finish(__m128i samples, const SimdTint& t, std::uint64_t under) {
  if (!t.plain) samples = Div255Lanes(_mm_mullo_epi16(samples, t.tint));
  if (t.opaque) return samples;
  const __m128i zero = _mm_setzero_si128();
  const __m128i dst = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(under)), zero);
  const __m128i alpha =
      _mm_shufflehi_epi16(_mm_shufflelo_epi16(samples, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  const __m128i sum =
      _mm_add_epi16(_mm_mullo_epi16(samples, _mm_and_si128(alpha, t.colourLanes)), _mm_mullo_epi16(dst, keep));
  return _mm_add_epi16(Div255Lanes(sum), _mm_and_si128(alpha, t.alphaLane));
}

[[gnu::always_inline]] inline void StorePixels(Color32* at, __m128i lanes, int count) {
  const __m128i bytes = _mm_packus_epi16(lanes, lanes);
  if (count == 2) {
    const long long both = _mm_cvtsi128_si64(bytes);
    std::memcpy(static_cast<void*>(at), &both, 8);
  } else {
    const int one = _mm_cvtsi128_si32(bytes);
    std::memcpy(static_cast<void*>(at), &one, 4);
  }
}

[[gnu::always_inline]] inline std::uint64_t LoadPixels(const Color32* at, int count) {
  std::uint64_t under = 0;
  std::memcpy(&under, at, count == 2 ? 8 : 4);
  return under;
}

struct Column {
  int a, b;         // the texel columns blended, clamped into the source
  __m128i weights;  // 256 - wx and wx, paired for the multiply-add
};

struct TurnedRow {
  Color32* row;
  int px0, px1;
  std::int64_t fx, fy;
};

// Reused from quad to quad so drawing allocates nothing once they have grown.
thread_local std::vector<Column> columnTable;
thread_local std::vector<std::int64_t> verticalRow;
thread_local std::vector<TurnedRow> turnedRows;
thread_local std::vector<std::int32_t> pointColumns;

// A turned quad's rows run diagonally through its texture, touching a texel row or two per
// pixel: drawn a whole screen row at a time, the texels of one row are gone from the cache by the
// time the next row wants them again. Drawn in strips this wide, they are still there.
constexpr int TURNED_STRIP = 64;

// A row whose texel row stays put along it (an upright quad): the columns' texels and weights
// are the same for every row of the quad and worked out once, and each texel column is blended
// vertically once per row rather than once per pixel it covers.
// The row's texel columns texelLo..texelHi blended vertically (VerticalPair's lanes, one 64-bit
// word a column) into verticalRow, indexed by texel column; two zero columns follow the last, for
// readers of column pairs. Answers the texel row below the point, clamped into the source.
int BlendTexelColumns(std::int64_t fy, const Source& src, int texelLo, int texelHi, std::int64_t*& vertical) {
  const int iy = static_cast<int>(fy >> 16) - static_cast<int>(BIAS);
  const int wy = static_cast<int>((fy >> 8) & 255);
  const int lowRow = std::clamp(iy, src.y0, src.y1 - 1);
  const Color32* low = src.pixels + static_cast<std::size_t>(lowRow) * src.width;
  const Color32* high = src.pixels + static_cast<std::size_t>(std::clamp(iy + 1, src.y0, src.y1 - 1)) * src.width;
  const __m128i wyPair = WeightPair(wy);
  verticalRow.resize(static_cast<std::size_t>(texelHi - texelLo + 3));
  vertical = verticalRow.data() - texelLo;
  int x = texelLo;
  for (; x + 1 <= texelHi; x += 2) {
    const __m128i pair = VerticalPair(low, high, x, x + 1, wyPair);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(vertical + x), pair);
  }
  if (x == texelHi) vertical[x] = _mm_cvtsi128_si64(VerticalPair(low, high, x, x, wyPair));
  vertical[texelHi + 1] = 0;
  vertical[texelHi + 2] = 0;
  return lowRow;
}

void ShadeUprightRow(Color32* row, int px0, int px1, std::int64_t fy, const Source& src, const SimdTint& t, int texelLo,
                     int texelHi) {
  std::int64_t* vertical = nullptr;
  BlendTexelColumns(fy, src, texelLo, texelHi, vertical);
  const Column* column = columnTable.data() - px0;
  // The two blended columns' lanes interleaved straight from the row of vertical blends.
  auto sample = [vertical](const Column& c) {
    const __m128i pairs = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(vertical + c.a)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(vertical + c.b)));
    return _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(pairs, c.weights), _mm_set1_epi32(HORIZONTAL_BACK)), 16);
  };
  int px = px0;
  for (; px < px1; px += 2) {
    const __m128i samples = _mm_packs_epi32(sample(column[px]), sample(column[px + 1]));
    StorePixels(row + px, Finish(samples, t, t.opaque ? 0 : LoadPixels(row + px, 2)), 2);
  }
  if (px == px1) {
    const __m128i s = sample(column[px]);
    StorePixels(row + px, Finish(_mm_packs_epi32(s, s), t, t.opaque ? 0 : LoadPixels(row + px, 1)), 1);
  }
}

[[gnu::always_inline]] inline __m128i SampleAt(const Source& src, std::int64_t x, std::int64_t y) {
  const int ix = static_cast<int>(x >> 16) - static_cast<int>(BIAS);
  const int iy = static_cast<int>(y >> 16) - static_cast<int>(BIAS);
  const int wx = static_cast<int>((x >> 8) & 255), wy = static_cast<int>((y >> 8) & 255);
  // Inside the source, away from its last column and row, the four texels are two pairs of
  // neighbours and need no clamping.
  if (static_cast<unsigned>(ix - src.x0) < static_cast<unsigned>(src.x1 - 1 - src.x0) &&
      static_cast<unsigned>(iy - src.y0) < static_cast<unsigned>(src.y1 - 1 - src.y0)) {
    const Color32* low = src.pixels + static_cast<std::size_t>(iy) * src.width + ix;
    const __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(low));
    const __m128i bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(low + src.width));
    const __m128i zero = _mm_setzero_si128();
    const __m128i pairs = _mm_unpacklo_epi8(top, bottom);
    const __m128i wyPair = WeightPair(wy);
    const __m128i offset = _mm_set1_epi32(VERTICAL_OFFSET);
    const __m128i va = _mm_sub_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(pairs, zero), wyPair), offset);
    const __m128i vb = _mm_sub_epi32(_mm_madd_epi16(_mm_unpackhi_epi8(pairs, zero), wyPair), offset);
    return Horizontal(_mm_packs_epi32(va, vb), WeightPair(wx));
  }
  const Color32* low = src.pixels + static_cast<std::size_t>(std::clamp(iy, src.y0, src.y1 - 1)) * src.width;
  const Color32* high = src.pixels + static_cast<std::size_t>(std::clamp(iy + 1, src.y0, src.y1 - 1)) * src.width;
  const int a = std::clamp(ix, src.x0, src.x1 - 1), b = std::clamp(ix + 1, src.x0, src.x1 - 1);
  return Horizontal(VerticalPair(low, high, a, b, WeightPair(wy)), WeightPair(wx));
}

// Any other affine row: each pixel reads its own four texels.
void ShadeTurnedRow(Color32* row, int px0, int px1, std::int64_t fx, std::int64_t fy, std::int64_t dfx,
                    std::int64_t dfy, const Source& src, const SimdTint& t) {
  for (int px = px0; px <= px1; px += 2) {
    const int count = px < px1 ? 2 : 1;
    const __m128i s0 = SampleAt(src, fx, fy);
    const __m128i s1 = count == 2 ? SampleAt(src, fx + dfx, fy + dfy) : s0;
    fx += dfx * count;
    fy += dfy * count;
    StorePixels(row + px, Finish(_mm_packs_epi32(s0, s1), t, t.opaque ? 0 : LoadPixels(row + px, count)), count);
  }
}

#if defined(QUILLOW_TURNED_AVX2)
// Whether the pixel at texel position (x, y) reads its four texels without clamping.
[[gnu::always_inline]] inline bool Interior(const Source& src, std::int64_t x, std::int64_t y) {
  const int ix = static_cast<int>(x >> 16) - static_cast<int>(BIAS);
  const int iy = static_cast<int>(y >> 16) - static_cast<int>(BIAS);
  return static_cast<unsigned>(ix - src.x0) < static_cast<unsigned>(src.x1 - 1 - src.x0) &&
         static_cast<unsigned>(iy - src.y0) < static_cast<unsigned>(src.y1 - 1 - src.y0);
}

// Clear or Solid when every tile of the box from a to b (each a pixel's lower-left texel) is,
// otherwise Mixed. The pixels of a row between those two read inside that box (texel positions
// move in a straight line along a row); a box over more than two tiles either way is Mixed.
[[gnu::always_inline]] inline int TilesBetween(const Source& src, int ax, int ay, int bx, int by) {
  ax >>= AlphaTiles::SHIFT, ay >>= AlphaTiles::SHIFT, bx >>= AlphaTiles::SHIFT, by >>= AlphaTiles::SHIFT;
  if (static_cast<unsigned>(bx - ax + 1) > 2 || static_cast<unsigned>(by - ay + 1) > 2) return AlphaTiles::Mixed;
  const std::uint8_t* low = src.tiles + static_cast<std::size_t>(ay) * src.tileColumns;
  const std::uint8_t* high = src.tiles + static_cast<std::size_t>(by) * src.tileColumns;
  // Clear (1) and Solid (2) share no bit, so the AND is Mixed (0) unless all four agree.
  return low[ax] & low[bx] & high[ax] & high[bx];
}

// TilesBetween of the pixels at texel position (x, y) and n pixels on.
[[gnu::always_inline]] inline int TilesAlong(const Source& src, std::int64_t x, std::int64_t y, std::int64_t dfx,
                                             std::int64_t dfy, int n) {
  return TilesBetween(src, static_cast<int>(x >> 16) - static_cast<int>(BIAS),
                      static_cast<int>(y >> 16) - static_cast<int>(BIAS),
                      static_cast<int>((x + n * dfx) >> 16) - static_cast<int>(BIAS),
                      static_cast<int>((y + n * dfy) >> 16) - static_cast<int>(BIAS));
}

[[gnu::target("avx2")]] inline __m256i Halves(__m128i low, __m128i high) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

[[gnu::target("avx2")]] inline __m256i Div255Lanes256(__m256i x) {
  const __m256i t = _mm256_add_epi16(x, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// Two pixels' bilinear samples, one per half, in 32-bit lanes r, g, b, a, as SampleAt's interior
// path makes them: lows and highs hold each pixel's texels ix and ix + 1 of rows iy and iy + 1
// (8 bytes a pixel, the low half's pixel first), wy its vertical weight in every 16-bit lane of
// its half and wx its WeightPair. The vertical blend (256 - wy) * low + wy * high is
// 256 * low + wy * (high - low), at most 65280: exact in unsigned 16-bit lanes (what the product
// loses to wrap-around, the sum loses too), and lowered by VERTICAL_OFFSET it is VerticalPair's
// lane. The horizontal multiply-add is Horizontal's.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i TurnedPairSamples(__m128i lows, __m128i highs, __m256i wy,
                                                                             __m256i wx) {
  const __m256i low = _mm256_cvtepu8_epi16(lows), high = _mm256_cvtepu8_epi16(highs);
  const __m256i vertical =
      _mm256_add_epi16(_mm256_slli_epi16(low, 8), _mm256_mullo_epi16(wy, _mm256_sub_epi16(high, low)));
  const __m256i lowered = _mm256_xor_si256(vertical, _mm256_set1_epi16(static_cast<short>(0x8000)));
  // Columns ix and ix + 1 side by side per channel: (r, r, g, g, b, b, a, a) in each half.
  const __m256i order = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15, 0, 1, 8, 9, 2, 3, 10, 11,
                                         4, 5, 12, 13, 6, 7, 14, 15);
  const __m256i paired = _mm256_shuffle_epi8(lowered, order);
  return _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(paired, wx), _mm256_set1_epi32(HORIZONTAL_BACK)), 16);
}

// Eight pixels running along a row from a texel position: their weights and texel offsets.
struct TurnedGroup {
  __m256i wy, wx;  // per pixel (32-bit lanes): wy as (w, w) 16-bit pairs, wx as WeightPair
  alignas(32) std::int32_t at[8];
};

// Positions in 32 bits: inside the source they are below 2^31 (the source is kept under 2^15
// texels a side), so these are the low halves of the 64-bit ones.
[[gnu::target("avx2"), gnu::always_inline]] inline void GroupOf(TurnedGroup& g, std::int64_t fx, std::int64_t fy,
                                                                __m256i stepsX, __m256i stepsY, int width) {
  const __m256i x = _mm256_add_epi32(_mm256_set1_epi32(static_cast<std::int32_t>(fx)), stepsX);
  const __m256i y = _mm256_add_epi32(_mm256_set1_epi32(static_cast<std::int32_t>(fy)), stepsY);
  const __m256i bias = _mm256_set1_epi32(static_cast<int>(BIAS));
  const __m256i ix = _mm256_sub_epi32(_mm256_srai_epi32(x, 16), bias);
  const __m256i iy = _mm256_sub_epi32(_mm256_srai_epi32(y, 16), bias);
  _mm256_store_si256(reinterpret_cast<__m256i*>(g.at),
                     _mm256_add_epi32(_mm256_mullo_epi32(iy, _mm256_set1_epi32(width)), ix));
  const __m256i fraction = _mm256_set1_epi32(255);
  const __m256i wy = _mm256_and_si256(_mm256_srli_epi32(y, 8), fraction);
  const __m256i wx = _mm256_and_si256(_mm256_srli_epi32(x, 8), fraction);
  g.wy = _mm256_or_si256(wy, _mm256_slli_epi32(wy, 16));
  g.wx = _mm256_or_si256(_mm256_sub_epi32(_mm256_set1_epi32(256), wx), _mm256_slli_epi32(wx, 16));
}

// The samples of the group's pixels first .. first + 3, in order as 16-bit lanes (two a half).
// (Plain loads of the texels, not gathers: those are slow on processors patched against their
// data leak.)
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i FourSamples(const TurnedGroup& g, int first,
                                                                       const Color32* pixels, std::size_t width) {
  auto texels = [&](int k, std::size_t row) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels + row + static_cast<std::ptrdiff_t>(g.at[k])));
  };
  // Pixels first and first + 2 in one register, first + 1 and first + 3 in the other: packed
  // together they come out in order.
  const __m256i even = _mm256_setr_epi32(first, first, first, first, first + 2, first + 2, first + 2, first + 2);
  const __m256i odd = _mm256_add_epi32(even, _mm256_set1_epi32(1));
  const __m256i a = TurnedPairSamples(_mm_unpacklo_epi64(texels(first, 0), texels(first + 2, 0)),
                                      _mm_unpacklo_epi64(texels(first, width), texels(first + 2, width)),
                                      _mm256_permutevar8x32_epi32(g.wy, even), _mm256_permutevar8x32_epi32(g.wx, even));
  const __m256i b = TurnedPairSamples(_mm_unpacklo_epi64(texels(first + 1, 0), texels(first + 3, 0)),
                                      _mm_unpacklo_epi64(texels(first + 1, width), texels(first + 3, width)),
                                      _mm256_permutevar8x32_epi32(g.wy, odd), _mm256_permutevar8x32_epi32(g.wx, odd));
  return _mm256_packs_epi32(a, b);
}

// Four pixels of a group from its pixel k on, at px (texel position (x, y)): over clear tiles left
// alone (recorded as clear), over solid ones with a tint of whole alpha replaced, else tinted and
// blended.
[[gnu::target("avx2"), gnu::always_inline]] inline void TurnedFour(Color32* row, int px, const TurnedGroup& g, int k,
                                                                   std::int64_t x, std::int64_t y, std::int64_t dfx,
                                                                   std::int64_t dfy, const Source& src,
                                                                   const SimdTint& t, __m256i tint, bool tiles) {
  bool blend = !t.opaque;
  if (tiles) {
    const int kind = TilesAlong(src, x, y, dfx, dfy, 3);
    if (kind == AlphaTiles::Clear) {
      if (t.samples) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + px), _mm_setzero_si128());
      return;
    }
    if (kind == AlphaTiles::Solid && t.wholeAlpha) blend = false;
  }
  __m256i samples = FourSamples(g, k, src.pixels, static_cast<std::size_t>(src.width));
  if (!t.plain) samples = Div255Lanes256(_mm256_mullo_epi16(samples, tint));
  if (blend)
    samples = BlendLanes256(samples, _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + px))));
  const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(samples, samples), _MM_SHUFFLE(0, 0, 2, 0));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(row + px), _mm256_castsi256_si128(bytes));
}

// ShadeTurnedRow with the pixels that read inside the source eight a step (four at the end): the
// interior path of SampleAt and Finish, the same integers. The texel position moves in a straight
// line along the row, so the pixels reading inside the source are one run of it, found from its
// ends; the pixels before and after it go two at a time as in ShadeTurnedRow.
[[gnu::target("avx2")]] void ShadeTurnedRowAvx2(Color32* row, int px0, int px1, std::int64_t fx, std::int64_t fy,
                                                std::int64_t dfx, std::int64_t dfy, const Source& src,
                                                const SimdTint& t) {
  auto edge = [&](int from, int to) {
    std::int64_t x = fx + (from - px0) * dfx, y = fy + (from - px0) * dfy;
    for (int px = from; px <= to;) {
      const int count = px < to ? 2 : 1;
      const __m128i s0 = SampleAt(src, x, y);
      const __m128i s1 = count == 2 ? SampleAt(src, x + dfx, y + dfy) : s0;
      x += dfx * count;
      y += dfy * count;
      StorePixels(row + px, Finish(_mm_packs_epi32(s0, s1), t, t.opaque ? 0 : LoadPixels(row + px, count)), count);
      px += count;
    }
  };
  int first = px0, last = px1;
  while (first <= last && !Interior(src, fx + (first - px0) * dfx, fy + (first - px0) * dfy)) ++first;
  while (last >= first && !Interior(src, fx + (last - px0) * dfx, fy + (last - px0) * dfy)) --last;
  if (first > last) {
    edge(px0, px1);
    return;
  }
  edge(px0, first - 1);

  const __m256i tint = Halves(t.tint, t.tint);
  const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i stepsX = _mm256_mullo_epi32(steps, _mm256_set1_epi32(static_cast<std::int32_t>(dfx)));
  const __m256i stepsY = _mm256_mullo_epi32(steps, _mm256_set1_epi32(static_cast<std::int32_t>(dfy)));
  const std::size_t width = static_cast<std::size_t>(src.width);
  const bool tiles = (!t.opaque || t.samples) && src.tiles;
  TurnedGroup g;
  std::int64_t x = fx + (first - px0) * dfx, y = fy + (first - px0) * dfy;
  int px = first;
  // Over clear tiles (a ring's inside) the next group is likely clear too, so after a clear one
  // sixteen pixels are tried at once (a magnified quad's sixteen read two tiles at most).
  bool clearBefore = false;
  for (; px + 7 <= last; px += 8, x += 8 * dfx, y += 8 * dfy) {
    bool blend = !t.opaque;
    if (tiles) {
      if (clearBefore && px + 15 <= last && TilesAlong(src, x, y, dfx, dfy, 15) == AlphaTiles::Clear) {
        if (t.samples) {
          _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + px), _mm256_setzero_si256());
          _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + px + 8), _mm256_setzero_si256());
        }
        px += 8, x += 8 * dfx, y += 8 * dfy;
        continue;
      }
      const int kind = TilesAlong(src, x, y, dfx, dfy, 7);
      clearBefore = kind == AlphaTiles::Clear;
      if (clearBefore) {
        if (t.samples) _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + px), _mm256_setzero_si256());
        continue;
      }
      if (kind == AlphaTiles::Mixed) {
        // Four of them over clear or solid tiles still pay off alone.
        if (TilesAlong(src, x, y, dfx, dfy, 3) != AlphaTiles::Mixed ||
            TilesAlong(src, x + 4 * dfx, y + 4 * dfy, dfx, dfy, 3) != AlphaTiles::Mixed) {
          GroupOf(g, x, y, stepsX, stepsY, src.width);
          TurnedFour(row, px, g, 0, x, y, dfx, dfy, src, t, tint, tiles);
          TurnedFour(row, px + 4, g, 4, x + 4 * dfx, y + 4 * dfy, dfx, dfy, src, t, tint, tiles);
          continue;
        }
      } else if (t.wholeAlpha) {
        blend = false;
      }
    }
    GroupOf(g, x, y, stepsX, stepsY, src.width);
    __m256i low = FourSamples(g, 0, src.pixels, width), high = FourSamples(g, 4, src.pixels, width);
    if (!t.plain) {
      low = Div255Lanes256(_mm256_mullo_epi16(low, tint));
      high = Div255Lanes256(_mm256_mullo_epi16(high, tint));
    }
    if (blend) {
      const __m256i under = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + px));
      low = BlendLanes256(low, _mm256_cvtepu8_epi16(_mm256_castsi256_si128(under)));
      high = BlendLanes256(high, _mm256_cvtepu8_epi16(_mm256_extracti128_si256(under, 1)));
    }
    // packus leaves pixels (0, 1 | 4, 5 | 2, 3 | 6, 7) in its 64-bit quarters.
    const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), _MM_SHUFFLE(3, 1, 2, 0));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + px), bytes);
  }
  if (px + 3 <= last) {
    GroupOf(g, x, y, stepsX, stepsY, src.width);
    TurnedFour(row, px, g, 0, x, y, dfx, dfy, src, t, tint, tiles);
    px += 4;
  }
  edge(px, px1);
}

// The multiply-add weights of an upright quad's pixels for ShadeUprightRowAvx2, eight pixels to a
// group in the order its sums come out in: pixels (0 | 4), (1 | 5), (2 | 6), (3 | 7), one to a
// half, each pixel's weight pair in all four lanes of its half. A pixel reading one column twice
// (clamped at the source's edge) weighs it 256 and the next column 0: the same integer.
struct WeightGroup {
  std::int32_t halves[4][8];  // plain integers: the vector need not be 32-byte aligned
};
struct ColumnPair {
  __m128i lanes;
};
thread_local std::vector<WeightGroup> uprightWeights;
thread_local std::vector<ColumnPair> pairRow;

void BuildUprightWeights(const std::vector<Column>& columns) {
  const std::size_t groups = columns.size() / 8;
  uprightWeights.resize(groups);
  for (std::size_t g = 0; g < groups; ++g)
    for (int k = 0; k < 4; ++k) {
      auto weight = [&](std::size_t at) {
        const Column& c = columns[at];
        return c.a == c.b ? 256 : _mm_cvtsi128_si32(c.weights);
      };
      std::fill_n(uprightWeights[g].halves[k], 4, weight(g * 8 + k));
      std::fill_n(uprightWeights[g].halves[k] + 4, 4, weight(g * 8 + k + 4));
    }
}

// The horizontal blends of pixels p and p + 4 (one to a half) from their columns' pairs.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i UprightSums(const ColumnPair* pairs, const Column* column,
                                                                       int p, __m256i weights, __m256i back) {
  const __m256i both =
      _mm256_inserti128_si256(_mm256_castsi128_si256(pairs[column[p].a].lanes), pairs[column[p + 4].a].lanes, 1);
  return _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(both, weights), back), 16);
}

// ShadeUprightRow eight pixels a step: the row's vertical blends are laid out as pairs of
// neighbouring columns with their lanes interleaved, so each pixel's horizontal blend is one
// load and one multiply-add. Eight pixels over clear texels are left alone; over solid ones,
// with a tint of whole alpha, they are replaced without blending. The integers are
// ShadeUprightRow's; the last pixels of a row, short of a group, go through its code.
[[gnu::target("avx2")]] void ShadeUprightRowAvx2(Color32* row, int px0, int px1, std::int64_t fy, const Source& src,
                                                 const SimdTint& t, int texelLo, int texelHi) {
  // The two columns past the last are read (with weight 0) by the pairs of the last columns.
  std::int64_t* vertical = nullptr;
  const int lowRow = BlendTexelColumns(fy, src, texelLo, texelHi, vertical);
  // pairs[x]: the lanes of columns x and x + 1 interleaved, r r g g b b a a.
  pairRow.resize(static_cast<std::size_t>(texelHi - texelLo + 2));
  ColumnPair* pairs = pairRow.data() - texelLo;
  for (int x = texelLo; x <= texelHi; x += 2) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(vertical + x));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(vertical + x + 1));
    pairs[x].lanes = _mm_unpacklo_epi16(a, b);
    pairs[x + 1].lanes = _mm_unpackhi_epi16(a, b);
  }
  const Column* column = columnTable.data() - px0;
  const WeightGroup* weights = uprightWeights.data();
  const __m256i tint = Halves(t.tint, t.tint);
  const __m256i back = _mm256_set1_epi32(HORIZONTAL_BACK);
  const __m256i zero = _mm256_setzero_si256();
  const bool tiles = src.tiles && (!t.opaque || t.samples);
  int px = px0;
  for (; px + 7 <= px1; px += 8, ++weights) {
    bool mix = !t.opaque;
    if (tiles) {
      // The group's columns run from its first pixel's to its last one's, all in one texel row
      // (and the one above).
      const int kind = TilesBetween(src, column[px].a, lowRow, column[px + 7].a, lowRow);
      if (kind == AlphaTiles::Clear) {
        if (t.samples) _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + px), zero);
        continue;
      }
      if (kind == AlphaTiles::Solid && t.wholeAlpha) mix = false;
    }
    // Pixels 0, 1 | 4, 5 and 2, 3 | 6, 7 of the group, as 16-bit lanes.
#define QUILLOW_WEIGHT(k) _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights->halves[k]))
    __m256i first = _mm256_packs_epi32(UprightSums(pairs, column, px, QUILLOW_WEIGHT(0), back),
                                       UprightSums(pairs, column, px + 1, QUILLOW_WEIGHT(1), back));
    __m256i second = _mm256_packs_epi32(UprightSums(pairs, column, px + 2, QUILLOW_WEIGHT(2), back),
                                        UprightSums(pairs, column, px + 3, QUILLOW_WEIGHT(3), back));
#undef QUILLOW_WEIGHT
    if (!t.plain) {
      first = Div255Lanes256(_mm256_mullo_epi16(first, tint));
      second = Div255Lanes256(_mm256_mullo_epi16(second, tint));
    }
    if (mix) {
      const __m256i under = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + px));
      first = BlendLanes256(first, _mm256_unpacklo_epi8(under, zero));
      second = BlendLanes256(second, _mm256_unpackhi_epi8(under, zero));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + px), _mm256_packus_epi16(first, second));
  }
  // The rest as ShadeUprightRow draws them.
  auto sample = [vertical](const Column& c) {
    const __m128i both = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(vertical + c.a)),
                                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(vertical + c.b)));
    return _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(both, c.weights), _mm_set1_epi32(HORIZONTAL_BACK)), 16);
  };
  for (; px < px1; px += 2) {
    const __m128i samples = _mm_packs_epi32(sample(column[px]), sample(column[px + 1]));
    StorePixels(row + px, Finish(samples, t, t.opaque ? 0 : LoadPixels(row + px, 2)), 2);
  }
  if (px == px1) {
    const __m128i s = sample(column[px]);
    StorePixels(row + px, Finish(_mm_packs_epi32(s, s), t, t.opaque ? 0 : LoadPixels(row + px, 1)), 1);
  }
}

// Horizontal blends first, for upright quads drawn taller than their texels (several screen
// rows to a texel row): the sum regroups once more, as (256 - wy) * [(256 - wx) c00 + wx c10] +
// wy * [(256 - wx) c01 + wx c11], the same integer. The two texel rows' horizontal blends are
// worked out once for every screen row between them, held per pixel with their lanes
// interleaved (lowered by VERTICAL_OFFSET), so a screen row costs one multiply-add per pixel.
// Whole groups of eight are held in the order their sums come out in (pixels 0, 4, 1, 5, 2, 6,
// 3, 7), the pixels after the last group in their own order.
thread_local std::vector<ColumnPair> blendedRows;

// One texel row's horizontal blends per pixel, lowered by VERTICAL_OFFSET: 16-bit r, g, b, a.
thread_local std::vector<std::int64_t> lowBlends, highBlends;

void BlendTexelRow(std::vector<std::int64_t>& out, int count, const Color32* texels) {
  out.resize(static_cast<std::size_t>(count));
  const __m128i zero = _mm_setzero_si128();
  const __m128i offset = _mm_set1_epi32(VERTICAL_OFFSET);
  for (int k = 0; k < count; ++k) {
    const Column& c = columnTable[static_cast<std::size_t>(k)];
    int words[2];
    std::memcpy(&words[0], texels + c.a, 4);
    std::memcpy(&words[1], texels + c.b, 4);
    // a.r b.r a.g b.g ... as 16 bits, then (256 - wx) a + wx b per channel.
    const __m128i pairs =
        _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_cvtsi32_si128(words[0]), _mm_cvtsi32_si128(words[1])), zero);
    const __m128i blend = _mm_sub_epi32(_mm_madd_epi16(pairs, c.weights), offset);
    out[static_cast<std::size_t>(k)] = _mm_cvtsi128_si64(_mm_packs_epi32(blend, blend));
  }
}

// Rebuilds blendedRows for the texel rows low and high; the last pair's high row, when it is
// the new low one, is kept rather than blended again.
void BlendTexelRows(int px0, int px1, const Color32* low, const Color32* high, bool lowIsLastHigh) {
  const int count = px1 - px0 + 1;
  if (lowIsLastHigh) std::swap(lowBlends, highBlends);
  else BlendTexelRow(lowBlends, count, low);
  BlendTexelRow(highBlends, count, high);
  blendedRows.resize(static_cast<std::size_t>(count));
  const int grouped = count / 8 * 8;
  for (int k = 0; k < count; ++k) {
    const int j = k & 7;
    const int at = k < grouped ? (k & ~7) + (j < 4 ? 2 * j : 2 * (j - 4) + 1) : k;
    blendedRows[static_cast<std::size_t>(at)].lanes =
        _mm_unpacklo_epi16(_mm_cvtsi64_si128(lowBlends[static_cast<std::size_t>(k)]),
                           _mm_cvtsi64_si128(highBlends[static_cast<std::size_t>(k)]));
  }
}

// Two pixels' vertical blends (one to a half) from their interleaved horizontal ones.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i MagnifiedSums(const ColumnPair* at, __m256i wyPair,
                                                                         __m256i back) {
  const __m256i lanes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  return _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(lanes, wyPair), back), 16);
}

[[gnu::target("avx2")]] void ShadeMagnifiedRowAvx2(Color32* row, int px0, int px1, std::int64_t fy, const Source& src,
                                                   const SimdTint& t, int lowRow) {
  const int wy = static_cast<int>((fy >> 8) & 255);
  const __m256i wyPair = _mm256_set1_epi32((wy << 16) | (256 - wy));
  const __m256i back = _mm256_set1_epi32(HORIZONTAL_BACK);
  const __m256i tint = Halves(t.tint, t.tint);
  const __m256i zero = _mm256_setzero_si256();
  const bool tiles = src.tiles && (!t.opaque || t.samples);
  const Column* column = columnTable.data() - px0;
  const ColumnPair* blended = blendedRows.data() - px0;
  int px = px0;
  for (; px + 7 <= px1; px += 8) {
    bool mix = !t.opaque;
    if (tiles) {
      const int kind = TilesBetween(src, column[px].a, lowRow, column[px + 7].a, lowRow);
      if (kind == AlphaTiles::Clear) {
        if (t.samples) _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + px), zero);
        continue;
      }
      if (kind == AlphaTiles::Solid && t.wholeAlpha) mix = false;
    }
    __m256i first =
        _mm256_packs_epi32(MagnifiedSums(blended + px, wyPair, back), MagnifiedSums(blended + px + 2, wyPair, back));
    __m256i second = _mm256_packs_epi32(MagnifiedSums(blended + px + 4, wyPair, back),
                                        MagnifiedSums(blended + px + 6, wyPair, back));
    if (!t.plain) {
      first = Div255Lanes256(_mm256_mullo_epi16(first, tint));
      second = Div255Lanes256(_mm256_mullo_epi16(second, tint));
    }
    if (mix) {
      const __m256i under = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + px));
      first = BlendLanes256(first, _mm256_unpacklo_epi8(under, zero));
      second = BlendLanes256(second, _mm256_unpackhi_epi8(under, zero));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + px), _mm256_packus_epi16(first, second));
  }
  const __m128i wyLanes = _mm256_castsi256_si128(wyPair), backLanes = _mm256_castsi256_si128(back);
  auto sample = [&](int p) {
    return _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(blended[p].lanes, wyLanes), backLanes), 16);
  };
  for (; px < px1; px += 2)
    StorePixels(row + px,
                Finish(_mm_packs_epi32(sample(px), sample(px + 1)), t, t.opaque ? 0 : LoadPixels(row + px, 2)), 2);
  if (px == px1) {
    const __m128i s = sample(px);
    StorePixels(row + px, Finish(_mm_packs_epi32(s, s), t, t.opaque ? 0 : LoadPixels(row + px, 1)), 1);
  }
}

#endif
#endif

}  // namespace

void FramePainter::Clear(Color32 color) {
  if (cache_) cache_->Settle();
  std::span<Color32> pixels = frame_.MutablePixels();
  const std::size_t width = static_cast<std::size_t>(std::max(0, Width()));
  if (pixels.empty() || width == 0 || pixels.size() % width != 0) {
    std::fill(pixels.begin(), pixels.end(), color);
    return;
  }
  // Filling pixel by pixel goes four bytes at a time; one row filled, the others are copies of
  // it, which go at the speed of memory.
  std::fill(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(width), color);
  for (std::size_t at = width; at < pixels.size(); at += width)
    std::memcpy(static_cast<void*>(pixels.data() + at), pixels.data(), width * sizeof(Color32));
}

void FramePainter::FillRect(const Rect& rect, const Color& color) {
  if (cache_) cache_->Settle();
  const int a = Channel(color.a);
  if (a == 0) return;
  const int x0 = std::max(0, static_cast<int>(std::ceil(rect.x - 0.5f)));
  const int x1 = std::min(Width(), static_cast<int>(std::ceil(rect.XMax() - 0.5f)));
  const int y0 = std::max(0, static_cast<int>(std::ceil(rect.y - 0.5f)));
  const int y1 = std::min(Height(), static_cast<int>(std::ceil(rect.YMax() - 0.5f)));
  const Color32 colour{static_cast<std::uint8_t>(Channel(color.r)), static_cast<std::uint8_t>(Channel(color.g)),
                       static_cast<std::uint8_t>(Channel(color.b)), static_cast<std::uint8_t>(a)};
  std::span<Color32> pixels = frame_.MutablePixels();
  // Blend's integers, eight or four pixels a step (an opaque colour is a plain fill).
  for (int y = y0; y < y1 && x0 < x1; ++y)
    BlendColourRun(pixels.data() + static_cast<std::size_t>(y) * Width() + x0, static_cast<std::size_t>(x1 - x0),
                   colour);
}

namespace {

// Where PaintQuad paints: the frame itself, or, for a draw being recorded, a scratch frame of the
// same size that takes the tinted samples unblended, with the rows' covered runs noted.
// A point-sampled row whose texel row stays put along it (an upright quad), as ShadeRow's
// affine rows make it: the texel columns of the row's pixels (columns, clamped into the source)
// read from the one texel row, tinted, and written as they are (replace) or blended.
void ShadePointUprightRow(Color32* row, int px0, int px1, const Color32* texels, const std::int32_t* columns,
                          const TintInts& t, bool plainTint, bool replace) {
  const int count = px1 - px0 + 1;
  Color32* out = row + px0;
  if (replace && plainTint) {
    for (int k = 0; k < count; ++k) out[k] = texels[columns[k]];
    return;
  }
  for (int k = 0; k < count; ++k) {
    const Color32 c = texels[columns[k]];
    int r = c.r, g = c.g, b = c.b, a = c.a;
    if (!plainTint) r = Div255(r * t.r), g = Div255(g * t.g), b = Div255(b * t.b), a = Div255(a * t.a);
    if (replace)
      out[k] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                static_cast<std::uint8_t>(a)};
    else Blend(out[k], r, g, b, a);
  }
}

struct PaintTarget {
  Color32* pixels;
  int width, height;
  bool samples;
  std::vector<DrawCache::RowSpan>* spans;
};

void PaintQuad(const PaintTarget& target, const glm::mat3& unitToScreen, const Texture& texture, const Rect& texRect,
               const TintInts& t, bool bilinear) {
  const std::span<const Color32> source = texture.UploadedPixels();
  const int tw = texture.UploadedWidth(), th = texture.UploadedHeight();
  // Where the unit square lands; a corner behind the eye (w <= 0) or an edge-on quad skips it.
  const auto quad = QuadProjection::Of(unitToScreen);
  if (!quad) return;
  const double minX = quad->minX, maxX = quad->maxX, minY = quad->minY, maxY = quad->maxY;
  const glm::dmat3& toUnit = quad->toUnit;

  // The texels the quad may read: texRect, kept inside the uploaded picture.
  const int rx0 = std::clamp(static_cast<int>(std::floor(texRect.x)), 0, tw - 1);
  const int ry0 = std::clamp(static_cast<int>(std::floor(texRect.y)), 0, th - 1);
  const int rx1 = std::clamp(static_cast<int>(std::ceil(texRect.XMax())), rx0 + 1, tw);
  const int ry1 = std::clamp(static_cast<int>(std::ceil(texRect.YMax())), ry0 + 1, th);

  const int width = target.width, height = target.height;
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
  Source src{source.data(), tw, rx0, ry0, rx1, ry1};
  if (const AlphaTiles& tiles = texture.UploadedAlphaTiles(); !tiles.Empty())
    src.tiles = tiles.Data(), src.tileColumns = tiles.Columns();
  Color32* const pixels = target.pixels;
#if defined(__SSE2__)
  const SimdTint simdTint{_mm_setr_epi16(static_cast<short>(t.r), static_cast<short>(t.g), static_cast<short>(t.b),
                                         static_cast<short>(t.a), static_cast<short>(t.r), static_cast<short>(t.g),
                                         static_cast<short>(t.b), static_cast<short>(t.a)),
                          _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1),
                          _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0),
                          plainTint,
                          target.samples || (texture.UploadedIsOpaque() && t.a == 255),
                          t.a == 255,
                          target.samples};
  // The columns of the last upright row: the next row of the quad has the same ones.
  int tablePx0 = 0, tablePx1 = -1;
  // The point-sampled upright rows' columns, and the last such row written as its samples (a
  // row that reads the same texels is a copy of it).
  int pointPx0 = 0, pointPx1 = -1;
  std::int64_t pointFx = 0, pointDfx = 0;
  const Color32* lastPointRow = nullptr;
  int lastPointTexelRow = -1;
  std::int64_t tableFx = 0;
  int texelLo = 0, texelHi = 0;
  std::int64_t turnedDfx = 0, turnedDfy = 0;
  turnedRows.clear();
#if defined(QUILLOW_TURNED_AVX2)
  const bool hasAvx2 = CpuHasAvx2();
  // An upright quad eight or more screen rows to a texel row blends its texel rows
  // horizontally first (ShadeMagnifiedRowAvx2); the pair last blended is kept.
  const bool tall = affine && std::abs(toUnit[1].y / toUnit[2].z * texRect.height) <= 1.0 / 8;
  int blendedLow = -1, blendedHigh = -1;
#endif
#endif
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
    Color32* row = pixels + static_cast<std::size_t>(py) * width;
    if (target.samples) {
      // A pixel the quad covers but does not shade (behind the eye) is recorded as clear. Every
      // row path of an affine quad writes each pixel of its run, clear ones too.
      if (!affine) std::fill(row + px0, row + px1 + 1, Color32{0, 0, 0, 0});
      target.spans->push_back({py, px0, px1});
    }
    const glm::dvec3 h = rowStart + stepX * (px0 + 0.5);
#if defined(__SSE2__)
    if (bilinear && affine) {
      // The same texel positions as ShadeRow's affine rows.
      const double inv = 1.0 / h.z;
      const std::int64_t fx = ToFixed(texRect.x + h.x * inv * texRect.width - 0.5);
      const std::int64_t fy = ToFixed(texRect.y + h.y * inv * texRect.height - 0.5);
      const auto dfx = static_cast<std::int64_t>(stepX.x * inv * texRect.width * ONE);
      const auto dfy = static_cast<std::int64_t>(stepX.y * inv * texRect.height * ONE);
      if (dfy == 0) {
        if (px0 != tablePx0 || px1 != tablePx1 || fx != tableFx) {
          columnTable.resize(static_cast<std::size_t>(px1 - px0 + 1));
          std::int64_t x = fx;
          for (Column& c : columnTable) {
            const int ix = static_cast<int>(x >> 16) - static_cast<int>(BIAS);
            c = {std::clamp(ix, src.x0, src.x1 - 1), std::clamp(ix + 1, src.x0, src.x1 - 1),
                 WeightPair(static_cast<int>((x >> 8) & 255))};
            x += dfx;
          }
          texelLo = std::min(columnTable.front().a, columnTable.back().a);
          texelHi = std::max(columnTable.front().b, columnTable.back().b);
          tablePx0 = px0, tablePx1 = px1, tableFx = fx;
#if defined(QUILLOW_TURNED_AVX2)
          if (hasAvx2) BuildUprightWeights(columnTable);
          blendedLow = blendedHigh = -1;
#endif
        }
#if defined(QUILLOW_TURNED_AVX2)
        if (hasAvx2 && tall) {
          const int iy = static_cast<int>(fy >> 16) - static_cast<int>(BIAS);
          const int lowRow = std::clamp(iy, src.y0, src.y1 - 1), highRow = std::clamp(iy + 1, src.y0, src.y1 - 1);
          if (lowRow != blendedLow || highRow != blendedHigh) {
            BlendTexelRows(px0, px1, src.pixels + static_cast<std::size_t>(lowRow) * src.width,
                           src.pixels + static_cast<std::size_t>(highRow) * src.width, lowRow == blendedHigh);
            blendedLow = lowRow, blendedHigh = highRow;
          }
          ShadeMagnifiedRowAvx2(row, px0, px1, fy, src, simdTint, lowRow);
          continue;
        }
#endif
        // Blending each texel column once per row pays while the quad has no more texels than
        // pixels across; a quad drawn much smaller reads only the texels its pixels need.
        if (texelHi - texelLo <= 2 * (px1 - px0) + 2) {
#if defined(QUILLOW_TURNED_AVX2)
          if (hasAvx2) {
            ShadeUprightRowAvx2(row, px0, px1, fy, src, simdTint, texelLo, texelHi);
            continue;
          }
#endif
          ShadeUprightRow(row, px0, px1, fy, src, simdTint, texelLo, texelHi);
          continue;
        }
      }
      turnedRows.push_back({row, px0, px1, fx, fy});
      turnedDfx = dfx, turnedDfy = dfy;
      continue;
    }
#endif
    if (!bilinear && affine) {
      // The same texel positions as ShadeRow's affine rows.
      const double inv = 1.0 / h.z;
      const std::int64_t fx = ToFixed(texRect.x + h.x * inv * texRect.width - 0.0);
      const std::int64_t fy = ToFixed(texRect.y + h.y * inv * texRect.height - 0.0);
      const auto dfx = static_cast<std::int64_t>(stepX.x * inv * texRect.width * ONE);
      const auto dfy = static_cast<std::int64_t>(stepX.y * inv * texRect.height * ONE);
      if (dfy == 0) {
        if (px0 != pointPx0 || px1 != pointPx1 || fx != pointFx || dfx != pointDfx) {
          pointColumns.resize(static_cast<std::size_t>(px1 - px0 + 1));
          std::int64_t x = fx;
          for (std::int32_t& column : pointColumns) {
            column = std::clamp(static_cast<int>(x >> 16) - static_cast<int>(BIAS), src.x0, src.x1 - 1);
            x += dfx;
          }
          pointPx0 = px0, pointPx1 = px1, pointFx = fx, pointDfx = dfx;
          lastPointRow = nullptr;
        }
        const int iy = std::clamp(static_cast<int>(fy >> 16) - static_cast<int>(BIAS), src.y0, src.y1 - 1);
        // Written without blending: what lies under the row does not matter.
        const bool replace = target.samples || (texture.UploadedIsOpaque() && t.a == 255);
        if (replace && lastPointRow && iy == lastPointTexelRow) {
          std::memcpy(static_cast<void*>(row + px0), lastPointRow + px0,
                      static_cast<std::size_t>(px1 - px0 + 1) * sizeof(Color32));
          continue;
        }
        ShadePointUprightRow(row, px0, px1, src.pixels + static_cast<std::size_t>(iy) * src.width, pointColumns.data(),
                             t, plainTint, replace);
        lastPointRow = replace ? row : nullptr;
        lastPointTexelRow = iy;
        continue;
      }
    }
    const auto shade = [&]<bool BILINEAR, bool PLAIN_TINT>() {
      if (target.samples) ShadeRow<BILINEAR, PLAIN_TINT, true>(row, px0, px1, h, stepX, affine, texRect, src, t);
      else ShadeRow<BILINEAR, PLAIN_TINT, false>(row, px0, px1, h, stepX, affine, texRect, src, t);
    };
    if (bilinear) {
      if (plainTint) shade.operator()<true, true>();
      else shade.operator()<true, false>();
    } else {
      if (plainTint) shade.operator()<false, true>();
      else shade.operator()<false, false>();
    }
  }
#if defined(__SSE2__)
  // Every pixel is drawn once, so the strips may go in any order; a pixel's texel position is
  // its row's first one stepped on, exactly as along the whole row.
#if defined(QUILLOW_TURNED_AVX2)
  // The AVX2 rows keep texel positions in 32 bits.
  const bool useAvx2 = hasAvx2 && tw < (1 << 15) - 2 * BIAS && th < (1 << 15) - 2 * BIAS;
#endif
  for (int strip = boxX0; strip <= boxX1 && !turnedRows.empty(); strip += TURNED_STRIP) {
    for (const TurnedRow& r : turnedRows) {
      const int a = std::max(r.px0, strip), b = std::min(r.px1, strip + TURNED_STRIP - 1);
      if (a > b) continue;
      const std::int64_t fx = r.fx + (a - r.px0) * turnedDfx, fy = r.fy + (a - r.px0) * turnedDfy;
#if defined(QUILLOW_TURNED_AVX2)
      if (useAvx2) {
        ShadeTurnedRowAvx2(r.row, a, b, fx, fy, turnedDfx, turnedDfy, src, simdTint);
        continue;
      }
#endif
      ShadeTurnedRow(r.row, a, b, fx, fy, turnedDfx, turnedDfy, src, simdTint);
    }
  }
#endif
}

}  // namespace

void FramePainter::DrawQuad(const glm::mat3& unitToScreen, const Texture& texture, const Rect& texRect,
                            const Color& tint, bool bilinear) {
  const int width = Width(), height = Height();
  if (texture.UploadedPixels().empty() || texture.UploadedWidth() <= 0 || texture.UploadedHeight() <= 0 || width <= 0 ||
      height <= 0)
    return;
  const TintInts t{Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a)};
  if (t.a == 0) return;
  const PaintTarget frame{frame_.MutablePixels().data(), width, height, false, nullptr};
  if (cache_) {
    const DrawCache::Key key = DrawCache::MakeKey(texture.UploadSerial(), unitToScreen, texRect, {t.r, t.g, t.b, t.a},
                                                  bilinear, width, height);
    const DrawCache::Step step = cache_->Consider(key);
    if (step == DrawCache::Step::Lay) {
      cache_->LayLeading(frame_.MutablePixels());
      return;
    }
    cache_->Settle();
    switch (step) {
      case DrawCache::Step::Lay:
        break;
      case DrawCache::Step::Record: {
        DrawCache::Recording recording = cache_->StartRecording(width, height);
        PaintQuad({recording.pixels, width, height, true, recording.spans}, unitToScreen, texture, texRect, t,
                  bilinear);
        cache_->FinishRecording();
        cache_->Lay(frame_.MutablePixels());
        return;
      }
      case DrawCache::Step::Paint:
        break;
    }
  }
  PaintQuad(frame, unitToScreen, texture, texRect, t, bilinear);
}

bool FramePainter::HidesFrame(const glm::mat3& unitToScreen, const Texture& texture, const Color& tint) const {
  if (!texture.UploadedIsOpaque() || Channel(tint.a) != 255 || Width() <= 0 || Height() <= 0) return false;
  // The quad must be one DrawQuad draws: every corner in front of the eye, not flat.
  const auto quad = QuadProjection::Of(unitToScreen);
  if (!quad) return false;
  const glm::dmat3& toUnit = quad->toUnit;
  // The quad is convex, so it covers every pixel centre once it holds these four points a
  // quarter pixel outside the outermost centres (a backdrop the frame's own size does): every
  // centre is then a quarter pixel inside, clear of any rounding.
  for (double x : {0.25, Width() - 0.25})
    for (double y : {0.25, Height() - 0.25}) {
      const glm::dvec3 h = toUnit * glm::dvec3(x, y, 1);
      if (!(h.z > 0)) return false;
      const double u = h.x / h.z, v = h.y / h.z;
      if (!(u > 0 && u < 1 && v > 0 && v < 1)) return false;
    }
  return true;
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
  if (cache_) cache_->Settle();
  if (!font) font = FontFace::Default();
  if (!font || pixelSize <= 0 || utf8.empty()) return 0;
  // Kept from call to call, so laying out text allocates nothing once they have grown.
  thread_local std::u32string text;
  thread_local std::vector<std::u32string_view> lines;
  FontFace::DecodeUtf8(utf8, text);
  lines.clear();

  // Lay out lines: hard breaks first, then word wrap against the rectangle's width.
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(U'\n', start);
    if (end == std::u32string::npos) end = text.size();
    std::u32string_view paragraph = std::u32string_view(text).substr(start, end - start);
    while (wrap && !paragraph.empty() && font->MeasureWidth(paragraph, pixelSize) > rect.width) {
      // The longest run that fits and ends where a line may break: at a space, or next to a
      // character of a script written without spaces. A first word too long stands alone.
      const auto canBreak = [&](std::size_t cut) {
        return paragraph[cut] == U' ' || FontFace::IsBreakAnywhere(paragraph[cut - 1]) ||
               (FontFace::IsBreakAnywhere(paragraph[cut]) && paragraph[cut - 1] != U' ');
      };
      std::size_t best = 0, first = 0;
      // The width of the run before each cut, added up as MeasureWidth adds it (each advance,
      // then the kerning to the next character), so the same floats without measuring anew.
      float width = font->GetGlyph(paragraph[0], pixelSize).advance;
      for (std::size_t cut = 1; cut < paragraph.size(); ++cut) {
        if (cut > 1) {
          width += font->Kerning(paragraph[cut - 2], paragraph[cut - 1], pixelSize);
          width += font->GetGlyph(paragraph[cut - 1], pixelSize).advance;
        }
        if (!canBreak(cut)) continue;
        if (first == 0) first = cut;
        if (width > rect.width) break;
        best = cut;
      }
      if (best == 0) best = first;
      if (best == 0) break;
      lines.push_back(paragraph.substr(0, best));
      const std::size_t next = paragraph.find_first_not_of(U' ', best);
      paragraph = next == std::u32string_view::npos ? std::u32string_view() : paragraph.substr(next);
    }
    lines.push_back(paragraph);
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
    const std::u32string_view s = lines[line];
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

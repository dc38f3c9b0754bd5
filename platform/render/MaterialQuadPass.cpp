#include "platform/render/MaterialQuadPass.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawCache.h"
#include "platform/render/DrawOrder.h"
#include "platform/render/Material.h"
#include "platform/render/PixelBlend.h"
#include "platform/render/QuadProjection.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/TextureSampler.h"

namespace quillow {
namespace {

struct QuadDraw {
  const QuadRenderer* renderer;
  DrawOrder order;
  glm::mat3 unitToScreen;
};

// To 0..255, rounded to the nearest (halves up); NaN reads as 0.
inline int Channel(float value) {
  if (!(value > 0)) return 0;
  return value >= 1 ? 255 : static_cast<int>(value * 255 + 0.5f);
}

inline void BlendOver(Color32& dst, const Color& src) {
  const int a = Channel(src.a);
  if (a <= 0) return;
  Blend(dst, Channel(src.r), Channel(src.g), Channel(src.b), a);
}

// BlendOver along a run. With SSE2 two pixels at a time, in 16-bit lanes: the same clamping,
// rounding and division by 255 as BlendOver, with no branch (a source alpha of 0 leaves the
// pixel as it was and 255 replaces it, as BlendOver does by its early exits). The alpha lane
// blends 255 over the frame's alpha, which is a + Div255(dst.a * (255 - a)).
void BlendSpan(Color32* dst, const Color* src, std::size_t count) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), scale = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
  const __m128i opaqueAlpha = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i rgbMask = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i full = _mm_set1_epi16(255), round = _mm_set1_epi16(128);
  // To 0..255 like Channel: NaN and below 0 give 0 (maxps answers its second operand for NaN).
  auto channels = [&](const Color& c) {
    const __m128 v = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(&c.r), zero), one);
    return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v, scale), half));
  };
  // Shaders colour long runs alike: a pair the same bit for bit as the last keeps its bytes.
  __m128i last0 = _mm_setzero_si128(), last1 = _mm_setzero_si128(), a = _mm_setzero_si128(), colour = a;
  if (count >= 2) last0 = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)), _mm_set1_epi32(-1));
  for (; i + 2 <= count; i += 2) {
    const __m128i c0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i c1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 1));
    if (_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi32(c0, last0), _mm_cmpeq_epi32(c1, last1))) != 0xFFFF) {
      // (r, g, b, a) of both sources, then (r, g, b, 255) and (a, a, a, a) per pixel.
      const __m128i s = _mm_packs_epi32(channels(src[i]), channels(src[i + 1]));
      a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
      colour = _mm_or_si128(_mm_and_si128(s, rgbMask), opaqueAlpha);
      last0 = c0;
      last1 = c1;
    }
    // __m128i may alias any type: the two pixels are read and written in place.
    auto* pixels = reinterpret_cast<__m128i*>(dst + i);
    const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(pixels), _mm_setzero_si128());
    // colour * a + d * (255 - a) is at most 255 * 255: it fits an unsigned 16-bit lane.
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(colour, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a)));
    x = _mm_add_epi16(x, round);
    x = _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    _mm_storel_epi64(pixels, _mm_packus_epi16(x, x));
  }
#endif
  for (; i < count; ++i) BlendOver(dst[i], src[i]);
}

// What BlendOver blends over the frame: the colours' bytes (a recorded drawing's samples). With
// SSE2 two pixels at a time, clamped and rounded as Channel does (as BlendSpan's lanes are).
void ColourBytes(Color32* out, const Color* colors, std::size_t count) {
  std::size_t k = 0;
#if defined(__SSE2__)
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), scale = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
  const auto channels = [&](const Color& c) {
    const __m128 v = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(&c.r), zero), one);
    return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v, scale), half));
  };
  // Shaders colour long runs alike: a pair the same bit for bit as the last keeps its bytes.
  __m128i last0 = _mm_setzero_si128(), last1 = _mm_setzero_si128(), bytes = _mm_setzero_si128();
  if (count >= 2) last0 = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(colors)), _mm_set1_epi32(-1));
  for (; k + 2 <= count; k += 2) {
    const __m128i c0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colors + k));
    const __m128i c1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colors + k + 1));
    if (_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi32(c0, last0), _mm_cmpeq_epi32(c1, last1))) != 0xFFFF) {
      const __m128i words = _mm_packs_epi32(channels(colors[k]), channels(colors[k + 1]));
      bytes = _mm_packus_epi16(words, words);
      last0 = c0;
      last1 = c1;
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + k), bytes);
  }
#endif
  for (; k < count; ++k)
    out[k] = {static_cast<std::uint8_t>(Channel(colors[k].r)), static_cast<std::uint8_t>(Channel(colors[k].g)),
              static_cast<std::uint8_t>(Channel(colors[k].b)), static_cast<std::uint8_t>(Channel(colors[k].a))};
}

// A run of a row's colours, from pixel begin of row (row py's pixel x0) on: blended over it, or,
// with spans (a drawing being recorded), written as their bytes with the run noted.
void PutRun(Color32* row, const Color* colors, std::size_t begin, std::size_t count,
            std::vector<DrawCache::RowSpan>* spans, int py, int x0) {
  if (!spans) {
    BlendSpan(row + begin, colors, count);
    return;
  }
  ColourBytes(row + begin, colors, count);
  spans->push_back({py, x0 + static_cast<int>(begin), x0 + static_cast<int>(begin + count) - 1});
}

// A quad's points along one screen row (pixel centres x0, x0 + 1, ...) and which of them the
// quad covers, shaded and blended run by run.
class RowPoints {
 public:
  // Ready for a quad whose rows are count pixels long, nothing walked yet.
  void Reset(int count) {
    const auto n = static_cast<std::size_t>(count);
    uv_.assign(n, Vector2{});
    uInside_.assign(n, 0);
    vInside_.assign(n, 0);
    both_.assign(n, 0);
    colors_.assign(n, Color{});
    uRuns_.clear();
    runs_.clear();
    vCover_ = Cover::Flags;
    uKey_ = vKey_ = Key{};
    levelPending_ = false;
  }

  // u from `start`, one `step` added per pixel (in double, as the walk has always gone).
  void WalkU(double start, double step) {
    if (Same(uKey_, start)) return;
    Walk(start, step, 0, uInside_);
    FindRuns(uInside_, uRuns_);
    ++uWalks_;
  }
  void WalkV(double start, double step) {
    if (Same(vKey_, start)) return;
    if (step == 0) {
      // start + step + step ... is start + step from the second pixel on (the sum differs from
      // start only in the sign of a zero, which leaves it inside or outside alike).
      vCover_ = Inside(start) ? Cover::All : Cover::None;
      if (vCover_ == Cover::None) return;
      // Written into the points only for a shader that reads them (FillLevel): a run shader is
      // told the one value.
      levelFirst_ = static_cast<float>(start);
      levelRest_ = static_cast<float>(start + step);
      levelPending_ = true;
      return;
    }
    Walk(start, step, 1, vInside_);
    vCover_ = Cover::Flags;
    levelPending_ = false;
  }
  // Under perspective: the homogeneous point h steps along the row, divided per pixel.
  void Project(glm::dvec3 h, const glm::dvec3& step) {
    uKey_.valid = vKey_.valid = false;
    levelPending_ = false;
    ++uWalks_;
    for (std::size_t k = 0; k < uv_.size(); ++k, h += step) {
      if (!(h.z > 0)) {
        uInside_[k] = 0;
        continue;
      }
      const double u = h.x / h.z, v = h.y / h.z;
      uv_[k] = Vector2(static_cast<float>(u), static_cast<float>(v));
      uInside_[k] = Inside(u) & Inside(v);
    }
    FindRuns(uInside_, uRuns_);
    vCover_ = Cover::All;
  }

  // Shades the covered runs of the row starting at `row` and blends them over it.
  // With spans given (a drawing being recorded), the colours' bytes are written unblended and
  // the row's covered runs noted: row is row py's pixel x0.
  void Shade(Color32* row, const SpanShader& shade, std::vector<DrawCache::RowSpan>* spans = nullptr, int py = 0,
             int x0 = 0, const Color32* flat = nullptr) {
    if (vCover_ == Cover::None) return;
    if (!flat) FillLevel();
    for (const Run& run : CoveredRuns()) {
      const std::size_t count = run.end - run.begin;
      if (flat) {
        // One colour over the whole quad: its bytes, blended as one (BlendOver of each pixel).
        if (!spans) {
          BlendColourRun(row + run.begin, count, *flat);
          continue;
        }
        std::fill(row + run.begin, row + run.end, *flat);
        spans->push_back({py, x0 + static_cast<int>(run.begin), x0 + static_cast<int>(run.end) - 1});
        continue;
      }
      // One call per run: a shader may keep what a run's points decide for the next row's.
      shade(std::span<const Vector2>(uv_.data() + run.begin, count), std::span<Color>(colors_.data(), count));
      PutRun(row, colors_.data(), run.begin, count, spans, py, x0);
    }
  }

  // Shades the covered runs of the row starting at `row` with a run shader and blends its runs
  // over it.
  void ShadeRuns(Color32* row, const RunShader& shade, ShadedRuns& out) {
    if (vCover_ == Cover::None) return;
    // v is one value along the row, bit for bit, unless the first point's differs in the sign
    // of a zero: then the points are filled in as for any shader.
    const bool level =
        levelPending_ && std::bit_cast<std::uint32_t>(levelFirst_) == std::bit_cast<std::uint32_t>(levelRest_);
    if (!level) FillLevel();
    // The runs over u alone (v covers the whole row) are the same while u's walk is.
    const bool uKnown = vCover_ == Cover::All;
    const std::vector<Run>& runs = CoveredRuns();
    for (std::size_t r = 0; r < runs.size(); ++r) {
      const Run& run = runs[r];
      const std::size_t count = run.end - run.begin;
      SpanPoints points;
      points.uv = std::span<const Vector2>(uv_.data() + run.begin, count);
      points.level = level;
      points.v = levelRest_;
      points.uKey = uKnown ? (uWalks_ << 16) + r + 1 : 0;
      out.Clear();
      shade(points, out);
      LayRuns(row + run.begin, count, out);
    }
  }

 private:
  struct Key {
    bool valid = false;
    std::uint64_t bits = 0;
  };
  struct Run {
    std::size_t begin, end;
  };
  // How v covers the row: at every pixel, at none, or as vInside_ says.
  enum class Cover { All, None, Flags };

  // True when the walk already in place started at `start` (bit for bit: -0 is not +0);
  // otherwise the key becomes `start`.
  static bool Same(Key& key, double start) {
    const auto bits = std::bit_cast<std::uint64_t>(start);
    if (key.valid && key.bits == bits) return true;
    key = {true, bits};
    return false;
  }
  // The runs the quad covers on this row.
  const std::vector<Run>& CoveredRuns() {
    if (vCover_ != Cover::Flags) return uRuns_;
    // Kept apart from vInside_, which the next row may reuse.
    for (std::size_t k = 0; k < uv_.size(); ++k) both_[k] = vInside_[k] & uInside_[k];
    FindRuns(both_, runs_);
    return runs_;
  }
  // Writes the level row's v into the points, for a shader that reads them.
  void FillLevel() {
    if (!levelPending_) return;
    levelPending_ = false;
    uv_[0].y = levelFirst_;
    for (std::size_t k = 1; k < uv_.size(); ++k) uv_[k].y = levelRest_;
  }
  // A run shader's runs over count pixels from dst on, blended as BlendOver blends their colours;
  // pixels past what the runs answer are left as they are.
  static void LayRuns(Color32* dst, std::size_t count, const ShadedRuns& out) {
    std::size_t at = 0;
    const Color32* bytes = out.Bytes().data();
    for (const ShadedRuns::Run& run : out.Runs()) {
      if (at >= count) break;
      const std::size_t n = std::min<std::size_t>(run.count, count - at);
      if (run.first == ShadedRuns::FILL) BlendColourRun(dst + at, n, run.colour);
      else BlendSampleRun(dst + at, bytes + run.first, n);
      at += n;
    }
  }

  // A covered point lies in [0, 1) (NaN has always counted as inside).
  static std::uint8_t Inside(double value) { return !(value < 0 || value >= 1); }
  static void FindRuns(const std::vector<std::uint8_t>& inside, std::vector<Run>& runs) {
    runs.clear();
    const std::size_t n = inside.size();
    for (std::size_t k = 0; k < n;) {
      if (!inside[k]) {
        ++k;
        continue;
      }
      std::size_t end = k + 1;
      while (end < n && inside[end]) ++end;
      runs.push_back({k, end});
      k = end;
    }
  }

  void Walk(double value, double step, int axis, std::vector<std::uint8_t>& inside) {
    for (std::size_t k = 0; k < uv_.size(); ++k, value += step) {
      uv_[k][axis] = static_cast<float>(value);
      inside[k] = Inside(value);
    }
  }

  std::vector<Vector2> uv_;
  std::vector<std::uint8_t> uInside_, vInside_, both_;
  std::vector<Run> uRuns_, runs_;
  Cover vCover_ = Cover::Flags;
  Key uKey_, vKey_;
  // A level row's v, not yet written into uv_ (first point, the rest).
  bool levelPending_ = false;
  float levelFirst_ = 0, levelRest_ = 0;
  // Walks of u made so far (never reset, so a key made from it is never reused).
  std::uint64_t uWalks_ = 0;
  std::vector<Color> colors_;
};

// The pixels a quad may cover: its screen box within the frame (a pixel past its edges at most),
// and the transform from screen back to the unit square. Empty when nothing is to be drawn.
struct CoveredBox {
  glm::dmat3 toUnit;
  int x0, x1, y0, y1;

  static std::optional<CoveredBox> Of(const Texture& frame, const glm::mat3& unitToScreen) {
    const int width = frame.Width(), height = frame.Height();
    if (width <= 0 || height <= 0) return std::nullopt;
    const auto quad = QuadProjection::Of(unitToScreen);
    if (!quad) return std::nullopt;
    CoveredBox box{quad->toUnit, std::max(0, static_cast<int>(std::ceil(std::max(quad->minX, -1.0) - 0.5))),
                   std::min(width - 1, static_cast<int>(std::floor(std::min(quad->maxX, double(width) + 1) - 0.5))),
                   std::max(0, static_cast<int>(std::ceil(std::max(quad->minY, -1.0) - 0.5))),
                   std::min(height - 1, static_cast<int>(std::floor(std::min(quad->maxY, double(height) + 1) - 0.5)))};
    if (box.x0 > box.x1 || box.y0 > box.y1) return std::nullopt;
    return box;
  }
};

#if defined(__SSE2__)
// Colour lanes (r, g, b, a) to Channel's bytes, in 32-bit lanes: clamped to 0..1 (NaN gives 0:
// maxps answers its second operand for NaN), times 255, plus a half, truncated.
[[gnu::always_inline]] inline __m128i ChannelLanes(__m128 v) {
  v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));
  return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
}

#if defined(QUILLOW_BLEND_AVX2)
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i ChannelLanes256(__m256 v) {
  v = _mm256_min_ps(_mm256_max_ps(v, _mm256_setzero_ps()), _mm256_set1_ps(1.0f));
  return _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(v, _mm256_set1_ps(255.0f)), _mm256_set1_ps(0.5f)));
}

// UprightShadeRow's pixels four at a time; answers how many it did.
[[gnu::target("avx2")]] std::size_t UprightShadeRowAvx2(Color32* out, const float* low, const float* high,
                                                        std::size_t count, float keepY, float takeY, const Color& tint,
                                                        bool blend) {
  const __m256 keep = _mm256_set1_ps(keepY), take = _mm256_set1_ps(takeY);
  const __m256 tints = _mm256_setr_ps(tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a);
  std::size_t k = 0;
  for (; k + 4 <= count; k += 4) {
    const __m256 c01 = _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(_mm256_loadu_ps(low + 4 * k), keep),
                                                   _mm256_mul_ps(_mm256_loadu_ps(high + 4 * k), take)),
                                     tints);
    const __m256 c23 = _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(_mm256_loadu_ps(low + 4 * k + 8), keep),
                                                   _mm256_mul_ps(_mm256_loadu_ps(high + 4 * k + 8), take)),
                                     tints);
    // packs works within each half: (p0, p2 | p1, p3), put back in order.
    const __m256i samples =
        _mm256_permute4x64_epi64(_mm256_packs_epi32(ChannelLanes256(c01), ChannelLanes256(c23)), 0xD8);
    __m256i words = samples;
    if (blend)
      words = BlendLanes256(samples, _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(out + k))));
    const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(words, words), 0x08);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm256_castsi256_si128(bytes));
  }
  return k;
}
#endif

// One row of an upright textured quad: each pixel's two horizontal blends (low, high: four
// floats a pixel) blended vertically and tinted, with the sampler's float operations in its
// order, then turned into bytes as Channel does and blended over out as Blend does (or, not
// blending, written as they are: a draw being recorded). The same bytes as shading the colours
// and blending them one by one.
void UprightShadeRow(Color32* out, const float* low, const float* high, std::size_t count, float keepY, float takeY,
                     const Color& tint, bool blend) {
  std::size_t k = 0;
#if defined(QUILLOW_BLEND_AVX2)
  if (count >= 4 && CpuHasAvx2()) k = UprightShadeRowAvx2(out, low, high, count, keepY, takeY, tint, blend);
#endif
  const __m128 keep = _mm_set1_ps(keepY), take = _mm_set1_ps(takeY);
  const __m128 tints = _mm_setr_ps(tint.r, tint.g, tint.b, tint.a);
  const auto colour = [&](std::size_t at) {
    return ChannelLanes(_mm_mul_ps(
        _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(low + 4 * at), keep), _mm_mul_ps(_mm_loadu_ps(high + 4 * at), take)),
        tints));
  };
  for (; k < count; k += 2) {
    const bool pair = k + 1 < count;
    const __m128i samples = _mm_packs_epi32(colour(k), pair ? colour(k + 1) : _mm_setzero_si128());
    auto* pixels = reinterpret_cast<__m128i*>(out + k);
    __m128i words = samples;
    if (blend) {
      const __m128i under = pair ? _mm_loadl_epi64(pixels) : _mm_cvtsi32_si128(std::bit_cast<int>(out[k]));
      words = BlendLanes(samples, _mm_unpacklo_epi8(under, _mm_setzero_si128()));
    }
    const __m128i bytes = _mm_packus_epi16(words, words);
    if (pair) _mm_storel_epi64(pixels, bytes);
    else out[k] = std::bit_cast<Color32>(_mm_cvtsi128_si32(bytes));
  }
}

// A material without a program, its main texture read bilinearly, on an affine quad whose v does
// not change along a screen row (an upright quad): what the sampler works out per pixel splits
// into what depends only on the column (the texel columns and their weight, the same on every
// row that starts u alike) and only on the row (the texel rows and theirs). Each column's two
// horizontal blends, of the texel row under the point and of the one above it, are kept while
// the rows read the same texel rows, and a pixel only blends those two vertically and takes the
// tint. The float operations are the sampler's own, in its order, so the colours are the same
// bit for bit.
//
// Where a pixel's four texels are one and the same colour, the weights cannot move its bytes
// (SteadyBytes): such runs are one colour, skipped when clear and filled or blended as one
// colour otherwise (a fog over most of the screen, clear where the player sees).
class UprightTextureShading {
 public:
  static bool Applies(const glm::dmat3& toUnit) {
    // Affine, and v's step along a row (worked out as the walk works it out) is zero.
    return toUnit[0].z == 0 && toUnit[1].z == 0 && toUnit[2].z > 0 && toUnit[0].y * (1.0 / toUnit[2].z) == 0;
  }

  // Into pixels, rows of width pixels from the bottom: blended, or with spans given, as the
  // colours' bytes unblended, each row's covered runs noted (a draw being recorded).
  void Shade(Color32* pixels, int width, const glm::dmat3& toUnit, int x0, int x1, int y0, int y1,
             const TextureSampler& sampler, const Texture& texture, const Color& tint,
             std::vector<DrawCache::RowSpan>* spans) {
    const glm::dvec3 stepX = toUnit[0];
    const double inv = 1.0 / toUnit[2].z;
    const double du = stepX.x * inv;
    pixels_ = texture.UploadedPixels().data();
    width_ = texture.UploadedWidth();
    height_ = texture.UploadedHeight();
    tint_ = tint;
    steadyCount_ = 0;
    lastSteadyValid_ = false;
    const auto count = static_cast<std::size_t>(x1 - x0 + 1);
    columns_.resize(count);
    low_.resize(4 * count);
    high_.resize(4 * count);
    bool haveColumns = false, haveRows = false;
    std::uint64_t uKey = 0;
    int lowRow = 0, highRow = 0;
    for (int py = y0; py <= y1; ++py) {
      const glm::dvec3 h = toUnit[0] * (x0 + 0.5) + toUnit[1] * (py + 0.5) + toUnit[2];
      const double uStart = h.x * inv, vStart = h.y * inv;
      // Where v lies outside [0, 1) the row is not covered (NaN counts as inside).
      if (vStart < 0 || vStart >= 1) continue;
      if (!haveColumns || std::bit_cast<std::uint64_t>(uStart) != uKey) {
        WalkColumns(uStart, du, sampler);
        uKey = std::bit_cast<std::uint64_t>(uStart);
        haveColumns = true;
        haveRows = false;
      }
      // The sampler's rows and weight at this v (on every pixel of the row, the float v is the same).
      const double fy = static_cast<double>(static_cast<float>(vStart)) * height_;
      const int row = sampler.FloorRow(fy - 0.5);
      const double gy = fy - 0.5 - std::floor(fy - 0.5);
      const float ty = std::isfinite(gy) ? static_cast<float>(gy) : 0.0f;
      const int low = sampler.WrapRow(row), high = sampler.WrapRow(row + 1);
      if (!haveRows || low != lowRow || high != highRow) {
        BlendColumns(low, high);
        lowRow = low, highRow = high, haveRows = true;
      }
      Color32* out = pixels + static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + x0;
      const bool blend = spans == nullptr;
      for (const Piece& piece : pieces_) {
        const std::size_t n = piece.end - piece.begin;
        if (!piece.steady)
          UprightShadeRow(out + piece.begin, low_.data() + 4 * piece.begin, high_.data() + 4 * piece.begin, n, 1 - ty,
                          ty, tint_, blend);
        else if (blend) BlendColourRun(out + piece.begin, n, piece.colour);
        else std::fill(out + piece.begin, out + piece.end, piece.colour);
      }
      if (spans)
        for (const Run& run : runs_)
          spans->push_back({py, x0 + static_cast<int>(run.begin), x0 + static_cast<int>(run.end) - 1});
    }
  }

 private:
  struct Column {
    int left, right;  // the texel columns, wrapped or clamped
    float tx;
  };
  struct Run {
    std::size_t begin, end;
  };
  // Covered columns next to each other that read the same texel columns.
  struct Group {
    std::size_t begin, end;
    int left, right;
  };
  // A stretch of a covered run: shaded pixel by pixel, or one steady colour.
  struct Piece {
    std::size_t begin, end;
    bool steady;
    Color32 colour;
  };

  // u steps along the row in double, as the walk of every quad does; the sampler reads its float.
  // The covered columns are also grouped by the texel columns they read (a picture enlarged on
  // the screen reads each pair over many columns), so a row's texels are compared once a group.
  void WalkColumns(double value, double step, const TextureSampler& sampler) {
    runs_.clear();
    groups_.clear();
    texelLo_ = width_;
    texelHi_ = -1;
    rowExtents_.assign(static_cast<std::size_t>(height_), RowExtent{});
    bool inRun = false;
    for (std::size_t k = 0; k < columns_.size(); ++k, value += step) {
      const bool inside = !(value < 0 || value >= 1);
      if (inside && !inRun) runs_.push_back({k, k});
      if (inside) runs_.back().end = k + 1;
      inRun = inside;
      const double fx = static_cast<double>(static_cast<float>(value)) * width_;
      const int column = sampler.FloorColumn(fx - 0.5);
      const double gx = fx - 0.5 - std::floor(fx - 0.5);
      const Column col{sampler.WrapColumn(column), sampler.WrapColumn(column + 1),
                       std::isfinite(gx) ? static_cast<float>(gx) : 0.0f};
      columns_[k] = col;
      if (!inside) continue;
      texelLo_ = std::min({texelLo_, col.left, col.right});
      texelHi_ = std::max({texelHi_, col.left, col.right});
      if (!groups_.empty() && groups_.back().end == k && groups_.back().left == col.left &&
          groups_.back().right == col.right)
        ++groups_.back().end;
      else groups_.push_back({k, k + 1, col.left, col.right});
    }
  }

  // A texel row over the columns the groups read (texelLo_..texelHi_): the colour of its first
  // texel there, and the first and last texel that differ from it (none: first past last).
  struct RowExtent {
    bool known = false;
    std::uint32_t word = 0;
    int first = 0, last = 0;
  };
  const RowExtent& ExtentOf(int row) {
    RowExtent& extent = rowExtents_[static_cast<std::size_t>(row)];
    if (extent.known) return extent;
    const auto* texels = reinterpret_cast<const std::uint32_t*>(pixels_ + static_cast<std::size_t>(row) * width_);
    extent = {true, texels[texelLo_], texelHi_ + 1, texelLo_ - 1};
    int t = texelLo_;
    while (t <= texelHi_ && texels[t] == extent.word) ++t;
    if (t > texelHi_) return extent;
    extent.first = t;
    t = texelHi_;
    while (texels[t] == extent.word) --t;
    extent.last = t;
    return extent;
  }

  // The bytes that every pixel whose four texels are this one colour comes out as, whatever its
  // weights, when they are sure: the two blends of equal values differ from the value only by a
  // few units in the last place (the weights of a pair add up to 1 within one), so a channel
  // whose value (tinted, times 255, plus a half) lies well inside a whole number's interval
  // truncates alike for every weight. Empty when a channel lies too near a boundary.
  std::optional<Color32> SteadyBytes(Color32 texel) {
    const auto word = std::bit_cast<std::uint32_t>(texel);
    for (int i = 0; i < steadyCount_; ++i)
      if (steadyTexels_[i] == word) return steadyBytes_[i];
    std::optional<Color32> bytes = Color32{};
    const std::uint8_t values[4] = {texel.r, texel.g, texel.b, texel.a};
    const float tints[4] = {tint_.r, tint_.g, tint_.b, tint_.a};
    std::uint8_t out[4] = {};
    for (int c = 0; c < 4 && bytes; ++c) {
      // The sampler's float of the texel (0 stays 0 exactly, whatever the weights and tint).
      const float f = static_cast<float>(values[c]) * (1.0f / 255.0f);
      if (f == 0) continue;
      if (!std::isfinite(tints[c])) {
        bytes.reset();
        break;
      }
      const double exact = static_cast<double>(f) * static_cast<double>(tints[c]);
      const auto channel = [](double v) { return std::clamp(v, 0.0, 1.0) * 255.0 + 0.5; };
      constexpr double RELATIVE = 1e-5, ABSOLUTE = 1e-4;
      const double lowest = std::min(channel(exact * (1 - RELATIVE)), channel(exact * (1 + RELATIVE))) - ABSOLUTE;
      const double highest = std::max(channel(exact * (1 - RELATIVE)), channel(exact * (1 + RELATIVE))) + ABSOLUTE;
      if (std::floor(lowest) != std::floor(highest)) bytes.reset();
      else out[c] = static_cast<std::uint8_t>(std::clamp(std::floor(lowest), 0.0, 255.0));
    }
    if (bytes) *bytes = Color32{out[0], out[1], out[2], out[3]};
    if (steadyCount_ < STEADY_MEMO) {
      steadyTexels_[steadyCount_] = word;
      steadyBytes_[steadyCount_] = bytes;
      ++steadyCount_;
    }
    return bytes;
  }

  // Each column's blend across, in the texel row low and in the row high, and the covered runs
  // cut into pieces shaded pixel by pixel and pieces of one steady colour.
  void BlendColumns(int low, int high) {
    const Color32* lowRow = pixels_ + static_cast<std::size_t>(low) * width_;
    const Color32* highRow = pixels_ + static_cast<std::size_t>(high) * width_;
    const __m128 scale = _mm_set1_ps(1.0f / 255.0f);
    const auto lanes = [scale](Color32 c) {
      return _mm_mul_ps(_mm_cvtepi32_ps(_mm_setr_epi32(c.r, c.g, c.b, c.a)), scale);
    };
    pieces_.clear();
    if (groups_.empty()) return;
    const auto word = [](Color32 c) { return std::bit_cast<std::uint32_t>(c); };
    // Where both rows are one colour outside the texels from first to last (a fog of one colour
    // but around its clearing), a group reading only texels outside them reads that colour four
    // times; where they are one colour throughout, every covered run is one piece of it.
    int first = texelLo_, last = texelHi_;
    std::uint32_t even = 0;
    if (const RowExtent& below = ExtentOf(low), &above = ExtentOf(high); below.word == above.word) {
      first = std::min(below.first, above.first);
      last = std::max(below.last, above.last);
      even = below.word;
    }
    std::optional<Color32> evenSteady;
    if (first > last) {
      evenSteady = SteadyBytes(std::bit_cast<Color32>(even));
      if (evenSteady) {
        for (const Run& run : runs_) pieces_.push_back({run.begin, run.end, true, *evenSteady});
        return;
      }
    }
    const auto outside = [first, last](int texel) { return texel < first || texel > last; };
    for (const Group& group : groups_) {
      if (first <= last && outside(group.left) && outside(group.right)) {
        if (!evenSteady) evenSteady = SteadyBytes(std::bit_cast<Color32>(even));
        if (evenSteady) {
          Piece* tail = pieces_.empty() ? nullptr : &pieces_.back();
          if (tail && tail->end == group.begin && tail->steady && word(tail->colour) == word(*evenSteady))
            tail->end = group.end;
          else pieces_.push_back({group.begin, group.end, true, *evenSteady});
          continue;
        }
      }
      const Color32 a = lowRow[group.left], b = lowRow[group.right], c = highRow[group.left], d = highRow[group.right];
      const std::uint32_t wa = word(a);
      std::optional<Color32> steady;
      if (wa == word(b) && wa == word(c) && wa == word(d)) {
        // Neighbours mostly read the same texels: the last answer first.
        if (lastSteadyValid_ && wa == lastSteadyTexel_) steady = lastSteady_;
        else steady = SteadyBytes(a), lastSteadyTexel_ = wa, lastSteady_ = steady, lastSteadyValid_ = true;
      }
      Piece* last = pieces_.empty() ? nullptr : &pieces_.back();
      if (last && last->end == group.begin && last->steady == steady.has_value() &&
          (!steady || word(last->colour) == word(*steady)))
        last->end = group.end;
      else pieces_.push_back({group.begin, group.end, steady.has_value(), steady.value_or(Color32{})});
      if (steady) continue;
      const __m128 la = lanes(a), lb = lanes(b), lc = lanes(c), ld = lanes(d);
      for (std::size_t k = group.begin; k < group.end; ++k) {
        const float tx = columns_[k].tx;
        const __m128 keepX = _mm_set1_ps(1 - tx), takeX = _mm_set1_ps(tx);
        _mm_storeu_ps(low_.data() + 4 * k, _mm_add_ps(_mm_mul_ps(la, keepX), _mm_mul_ps(lb, takeX)));
        _mm_storeu_ps(high_.data() + 4 * k, _mm_add_ps(_mm_mul_ps(lc, keepX), _mm_mul_ps(ld, takeX)));
      }
    }
  }

  static constexpr int STEADY_MEMO = 8;
  const Color32* pixels_ = nullptr;
  int width_ = 0, height_ = 0;
  Color tint_;
  std::vector<Column> columns_;
  std::vector<float> low_, high_;
  std::vector<Run> runs_;
  std::vector<Piece> pieces_;
  std::vector<Group> groups_;
  int texelLo_ = 0, texelHi_ = -1;
  std::vector<RowExtent> rowExtents_;
  std::array<std::uint32_t, STEADY_MEMO> steadyTexels_{};
  std::array<std::optional<Color32>, STEADY_MEMO> steadyBytes_{};
  int steadyCount_ = 0;
  bool lastSteadyValid_ = false;
  std::uint32_t lastSteadyTexel_ = 0;
  std::optional<Color32> lastSteady_;
};
#endif

// The rows of a quad's covered box, walked into `points` one by one: shadeRow(points, py) shades
// row py from them.
template <typename ShadeRow>
void WalkBox(RowPoints& points, const CoveredBox& box, ShadeRow&& shadeRow) {
  const glm::dmat3& toUnit = box.toUnit;
  const int x0 = box.x0, x1 = box.x1, y0 = box.y0, y1 = box.y1;
  points.Reset(x1 - x0 + 1);
  const glm::dvec3 stepX = toUnit[0];
  // Without perspective the quad's point simply steps along a row, with no division per pixel.
  // Each coordinate's walk along a row depends only on where the row starts it, so a walk that
  // starts where the last row's did (u on every row of an upright quad) is already in place, and
  // one that does not move along the row (v there) is a fill.
  if (toUnit[0].z == 0 && toUnit[1].z == 0 && toUnit[2].z > 0) {
    const double inv = 1.0 / toUnit[2].z;
    const double du = stepX.x * inv, dv = stepX.y * inv;
    for (int py = y0; py <= y1; ++py) {
      const glm::dvec3 h = toUnit[0] * (x0 + 0.5) + toUnit[1] * (py + 0.5) + toUnit[2];
      points.WalkU(h.x * inv, du);
      points.WalkV(h.y * inv, dv);
      shadeRow(points, py);
    }
    return;
  }
  for (int py = y0; py <= y1; ++py) {
    const glm::dvec3 h = toUnit[0] * (x0 + 0.5) + toUnit[1] * (py + 0.5) + toUnit[2];
    points.Project(h, stepX);
    shadeRow(points, py);
  }
}

// ShadeQuad's rows, into pixels rows of width from the bottom; with spans, recorded (the
// colours' bytes unblended, the covered runs noted).
// With flat given, every covered pixel takes that one colour (bytes) instead of the shader's.
void ShadeBox(Color32* pixels, int width, const CoveredBox& box, const SpanShader& shade,
              std::vector<DrawCache::RowSpan>* spans, const Color32* flat = nullptr) {
  // Kept from quad to quad, so shading allocates nothing once its rows have grown.
  thread_local RowPoints points;
  const int x0 = box.x0;
  WalkBox(points, box, [&](RowPoints& row, int py) {
    row.Shade(pixels + static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + x0, shade, spans, py, x0, flat);
  });
}

// ShadeQuad's rows with a run shader, its runs blended over the frame's rows.
void ShadeBoxRuns(Color32* pixels, int width, const CoveredBox& box, const RunShader& shade) {
  thread_local RowPoints points;
  thread_local ShadedRuns runs;
  const int x0 = box.x0;
  WalkBox(points, box, [&](RowPoints& row, int py) {
    row.ShadeRuns(pixels + static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + x0, shade, runs);
  });
}

}  // namespace

SpanShader MaterialQuadPass::ShaderFor(const Material& material) {
  if (const auto& shader = material.GetShader(); shader && shader->HasProgram()) return shader->PrepareSpan(material);
  const std::shared_ptr<Texture> texture = material.MainTexture();
  const Color tint = material.GetColor();
  // A fully transparent tint draws nothing: no need to visit the pixels.
  if (!(tint.a > 0)) return {};
  if (!texture) {
    return [tint](std::span<const Vector2>, std::span<Color> colors) { std::fill(colors.begin(), colors.end(), tint); };
  }
  // The sampler reads the texture's uploaded pixels; holding the texture keeps them alive for
  // the drawing.
  return
      [texture, sampler = TextureSampler(texture.get()), tint](std::span<const Vector2> uv, std::span<Color> colors) {
        for (std::size_t i = 0; i < uv.size(); ++i) {
          const Color c = sampler.Sample(uv[i]);
          colors[i] = Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        }
      };
}

void MaterialQuadPass::ShadeQuad(Texture& frame, const glm::mat3& unitToScreen, const PixelShader& shade) {
  ShadeQuad(frame, unitToScreen, Shader::SpanOf(shade));
}

void MaterialQuadPass::ShadeQuad(Texture& frame, const glm::mat3& unitToScreen, const SpanShader& shade) {
  if (!shade) return;
  const auto box = CoveredBox::Of(frame, unitToScreen);
  if (!box) return;
  ShadeBox(frame.MutablePixels().data(), frame.Width(), *box, shade, nullptr);
}

void MaterialQuadPass::ShadeQuad(Texture& frame, const glm::mat3& unitToScreen, const RunShader& shade) {
  if (!shade) return;
  const auto box = CoveredBox::Of(frame, unitToScreen);
  if (!box) return;
  ShadeBoxRuns(frame.MutablePixels().data(), frame.Width(), *box, shade);
}

void MaterialQuadPass::Draw(World& world, Texture& frame, const Camera& camera, DrawCache* cache) {
  // What the painter laid ahead of its draws is settled before the quads go over it.
  if (cache) cache->Settle();
  const Matrix4 view = camera.ViewMatrix();
  const Matrix4 viewProjection = camera.ProjectionMatrix() * view;
  const float halfW = static_cast<float>(frame.Width()) * 0.5f;
  const float halfH = static_cast<float>(frame.Height()) * 0.5f;
  const glm::mat3 toPixels(glm::vec3(halfW, 0, 0), glm::vec3(0, halfH, 0), glm::vec3(halfW, halfH, 1));

  // Kept from frame to frame, so listing the quads allocates nothing once it has grown.
  thread_local std::vector<QuadDraw> draws;
  draws.clear();
  world.VisitObjectsOfType<QuadRenderer>([&](const QuadRenderer* renderer) {
    if (!renderer->IsActiveAndEnabled() || renderer->IsDestroyed() || renderer->GetGameObject().IsDestroyed())
      return true;
    if (!renderer->GetMaterial()) return true;
    const int layer = renderer->GetGameObject().Layer();
    if (layer >= 0 && layer < 32 && !(camera.cullingMask & (1u << layer))) return true;
    const Matrix4 model = renderer->GetTransform().LocalToWorldMatrix();
    const Matrix4 clip = viewProjection * model;
    const glm::mat3 objectToClip(glm::vec3(clip[0].x, clip[0].y, clip[0].w), glm::vec3(clip[1].x, clip[1].y, clip[1].w),
                                 glm::vec3(clip[3].x, clip[3].y, clip[3].w));
    const Bounds local = renderer->LocalBounds();
    const glm::mat3 unitToObject(glm::vec3(local.size.x, 0, 0), glm::vec3(0, local.size.y, 0),
                                 glm::vec3(local.Min().x, local.Min().y, 1));
    const float distance = -Vector3(view * model * Vector4(0, 0, 0, 1)).z;
    if (distance < camera.nearClipPlane || distance > camera.farClipPlane) return true;
    draws.push_back(
        {renderer, {renderer->SortingOrder(), distance, draws.size()}, toPixels * objectToClip * unitToObject});
    return true;
  });
  std::sort(draws.begin(), draws.end(), [](const QuadDraw& a, const QuadDraw& b) { return a.order < b.order; });
  for (const QuadDraw& draw : draws) {
    const Material& material = *draw.renderer->GetMaterial();
    const auto& shader = material.GetShader();
    // A program that answers runs is laid from them in every frame, never kept: its runs cost
    // about what laying kept samples does, and a frame whose material changed costs no more.
    if (shader && shader->HasProgram() && shader->AnswersRuns()) {
      ShadeQuad(frame, draw.unitToScreen, shader->PrepareRuns(material));
      continue;
    }
    // A program whose colours follow from the material alone is kept while the material's
    // values and pictures stay as they are.
    if (cache && shader && shader->HasProgram() && shader->ColoursFollowMaterial()) {
      if (const auto key = DrawCache::MakeProgramKey(material, draw.unitToScreen, frame.Width(), frame.Height())) {
        const auto box = CoveredBox::Of(frame, draw.unitToScreen);
        if (!box) continue;
        // A material's values change now and then (not with every frame's motion): recorded at once.
        const DrawCache::Step step = cache->Consider(*key, true);
        if (step != DrawCache::Step::Paint) {
          if (step == DrawCache::Step::Record) {
            const SpanShader shade = ShaderFor(material);
            const DrawCache::Recording recording = cache->StartRecording(frame.Width(), frame.Height());
            if (shade) ShadeBox(recording.pixels, frame.Width(), *box, shade, recording.spans);
            cache->FinishRecording();
          }
          cache->Lay(frame.MutablePixels());
          continue;
        }
      }
    }
#if defined(__SSE2__)
    // A plain textured material on an upright quad: rows share their sampling work.
    if (!(shader && shader->HasProgram())) {
      const std::shared_ptr<Texture> texture = material.MainTexture();
      const Color tint = material.GetColor();
      if (texture && tint.a > 0) {
        const TextureSampler sampler(texture.get());
        if (sampler.Bilinear() && !sampler.Empty()) {
          const auto box = CoveredBox::Of(frame, draw.unitToScreen);
          if (!box) continue;
          if (UprightTextureShading::Applies(box->toUnit)) {
            static thread_local UprightTextureShading upright;
            const auto shade = [&](Color32* pixels, std::vector<DrawCache::RowSpan>* spans) {
              upright.Shade(pixels, frame.Width(), box->toUnit, box->x0, box->x1, box->y0, box->y1, sampler, *texture,
                            tint, spans);
            };
            // Its colours depend on the picture, the placement, the tint and the sampling alone, so
            // it may be kept like a sprite.
            const DrawCache::Step step =
                cache ? cache->Consider(DrawCache::MakeMaterialKey(
                            texture->UploadSerial(), draw.unitToScreen, static_cast<int>(texture->GetFilterMode()),
                            static_cast<int>(texture->WrapMode()), tint, frame.Width(), frame.Height()))
                      : DrawCache::Step::Paint;
            if (step == DrawCache::Step::Record) {
              const DrawCache::Recording recording = cache->StartRecording(frame.Width(), frame.Height());
              shade(recording.pixels, recording.spans);
              cache->FinishRecording();
            }
            if (step == DrawCache::Step::Paint) shade(frame.MutablePixels().data(), nullptr);
            else cache->Lay(frame.MutablePixels());
            continue;
          }
        }
      }
    }
#endif
    // No program and no texture: the tint alone, one colour over every covered pixel (the
    // lightning's glow over the whole screen), blended as one.
    if (!(shader && shader->HasProgram()) && !material.MainTexture()) {
      const Color tint = material.GetColor();
      if (!(tint.a > 0)) continue;
      const auto box = CoveredBox::Of(frame, draw.unitToScreen);
      if (!box) continue;
      const Color32 flat{static_cast<std::uint8_t>(Channel(tint.r)), static_cast<std::uint8_t>(Channel(tint.g)),
                         static_cast<std::uint8_t>(Channel(tint.b)), static_cast<std::uint8_t>(Channel(tint.a))};
      ShadeBox(frame.MutablePixels().data(), frame.Width(), *box, {}, nullptr, &flat);
      continue;
    }
    ShadeQuad(frame, draw.unitToScreen, ShaderFor(material));
  }
}

}  // namespace quillow

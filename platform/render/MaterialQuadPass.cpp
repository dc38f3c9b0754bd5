#include "platform/render/MaterialQuadPass.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <array>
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
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), scale = _mm_set1_ps(255.0f),
               half = _mm_set1_ps(0.5f);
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
  for (; k + 2 <= count; k += 2) {
    const __m128i words = _mm_packs_epi32(channels(colors[k]), channels(colors[k + 1]));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(words, words));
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
  }

  // u from `start`, one `step` added per pixel (in double, as the walk has always gone).
  void WalkU(double start, double step) {
    if (Same(uKey_, start)) return;
    Walk(start, step, 0, uInside_);
    FindRuns(uInside_, uRuns_);
  }
  void WalkV(double start, double step) {
    if (Same(vKey_, start)) return;
    if (step == 0) {
      // start + step + step ... is start + step from the second pixel on (the sum differs from
      // start only in the sign of a zero, which leaves it inside or outside alike).
      vCover_ = Inside(start) ? Cover::All : Cover::None;
      if (vCover_ == Cover::None) return;
      const float first = static_cast<float>(start), rest = static_cast<float>(start + step);
      uv_[0].y = first;
      for (std::size_t k = 1; k < uv_.size(); ++k) uv_[k].y = rest;
      return;
    }
    Walk(start, step, 1, vInside_);
    vCover_ = Cover::Flags;
  }
  // Under perspective: the homogeneous point h steps along the row, divided per pixel.
  void Project(glm::dvec3 h, const glm::dvec3& step) {
    uKey_.valid = vKey_.valid = false;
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
             int x0 = 0) {
    if (vCover_ == Cover::None) return;
    const std::vector<Run>* runs = &uRuns_;
    if (vCover_ == Cover::Flags) {
      // Kept apart from vInside_, which the next row may reuse.
      for (std::size_t k = 0; k < uv_.size(); ++k) both_[k] = vInside_[k] & uInside_[k];
      FindRuns(both_, runs_);
      runs = &runs_;
    }
    for (const Run& run : *runs) {
      // One call per run: a shader may keep what a run's points decide for the next row's.
      const std::size_t count = run.end - run.begin;
      shade(std::span<const Vector2>(uv_.data() + run.begin, count), std::span<Color>(colors_.data(), count));
      PutRun(row, colors_.data(), run.begin, count, spans, py, x0);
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
    CoveredBox box{quad->toUnit,
                   std::max(0, static_cast<int>(std::ceil(std::max(quad->minX, -1.0) - 0.5))),
                   std::min(width - 1, static_cast<int>(std::floor(std::min(quad->maxX, double(width) + 1) - 0.5))),
                   std::max(0, static_cast<int>(std::ceil(std::max(quad->minY, -1.0) - 0.5))),
                   std::min(height - 1, static_cast<int>(std::floor(std::min(quad->maxY, double(height) + 1) - 0.5)))};
    if (box.x0 > box.x1 || box.y0 > box.y1) return std::nullopt;
    return box;
  }
};

#if defined(__SSE2__)
// A material without a program, its main texture read bilinearly, on an affine quad whose v does
// not change along a screen row (an upright quad): what the sampler works out per pixel splits
// into what depends only on the column (the texel columns and their weight, the same on every
// row that starts u alike) and only on the row (the texel rows and theirs). Each column's two
// horizontal blends, of the texel row under the point and of the one above it, are kept while
// the rows read the same texel rows, and a pixel only blends those two vertically and takes the
// tint. The float operations are the sampler's own, in its order, so the colours are the same
// bit for bit. Answers false where it does not apply.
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
    const auto count = static_cast<std::size_t>(x1 - x0 + 1);
    columns_.resize(count);
    horizontal_.resize(2 * count);
    colors_.resize(count);
    const __m128 tintLanes = _mm_setr_ps(tint.r, tint.g, tint.b, tint.a);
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
      const __m128 keepY = _mm_set1_ps(1 - ty), takeY = _mm_set1_ps(ty);
      Color32* out = pixels + static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + x0;
      for (const Run& run : runs_) {
        for (std::size_t k = run.begin; k < run.end; ++k) {
          const __m128 a = _mm_loadu_ps(horizontal_[2 * k].data());
          const __m128 b = _mm_loadu_ps(horizontal_[2 * k + 1].data());
          const __m128 c = _mm_add_ps(_mm_mul_ps(a, keepY), _mm_mul_ps(b, takeY));
          _mm_storeu_ps(&colors_[k - run.begin].r, _mm_mul_ps(c, tintLanes));
        }
        PutRun(out, colors_.data(), run.begin, run.end - run.begin, spans, py, x0);
      }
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

  // u steps along the row in double, as the walk of every quad does; the sampler reads its float.
  void WalkColumns(double value, double step, const TextureSampler& sampler) {
    runs_.clear();
    bool inRun = false;
    for (std::size_t k = 0; k < columns_.size(); ++k, value += step) {
      const bool inside = !(value < 0 || value >= 1);
      if (inside && !inRun) runs_.push_back({k, k});
      if (inside) runs_.back().end = k + 1;
      inRun = inside;
      const double fx = static_cast<double>(static_cast<float>(value)) * width_;
      const int column = sampler.FloorColumn(fx - 0.5);
      const double gx = fx - 0.5 - std::floor(fx - 0.5);
      columns_[k] = {sampler.WrapColumn(column), sampler.WrapColumn(column + 1),
                     std::isfinite(gx) ? static_cast<float>(gx) : 0.0f};
    }
  }

  // Each column's blend across, in the texel row low and in the row high.
  void BlendColumns(int low, int high) {
    const Color32* lowRow = pixels_ + static_cast<std::size_t>(low) * width_;
    const Color32* highRow = pixels_ + static_cast<std::size_t>(high) * width_;
    const __m128 scale = _mm_set1_ps(1.0f / 255.0f);
    const auto lanes = [scale](Color32 c) {
      return _mm_mul_ps(_mm_cvtepi32_ps(_mm_setr_epi32(c.r, c.g, c.b, c.a)), scale);
    };
    for (const Run& run : runs_)
      for (std::size_t k = run.begin; k < run.end; ++k) {
        const Column& col = columns_[k];
        const __m128 keepX = _mm_set1_ps(1 - col.tx), takeX = _mm_set1_ps(col.tx);
        _mm_storeu_ps(horizontal_[2 * k].data(),
                      _mm_add_ps(_mm_mul_ps(lanes(lowRow[col.left]), keepX), _mm_mul_ps(lanes(lowRow[col.right]), takeX)));
        _mm_storeu_ps(horizontal_[2 * k + 1].data(),
                      _mm_add_ps(_mm_mul_ps(lanes(highRow[col.left]), keepX), _mm_mul_ps(lanes(highRow[col.right]), takeX)));
      }
  }

  const Color32* pixels_ = nullptr;
  int width_ = 0, height_ = 0;
  std::vector<Column> columns_;
  std::vector<std::array<float, 4>> horizontal_;
  std::vector<Color> colors_;
  std::vector<Run> runs_;
};
#endif

// ShadeQuad's rows, into pixels rows of width from the bottom; with spans, recorded (the
// colours' bytes unblended, the covered runs noted).
void ShadeBox(Color32* pixels, int width, const CoveredBox& box, const SpanShader& shade,
              std::vector<DrawCache::RowSpan>* spans) {
  const glm::dmat3& toUnit = box.toUnit;
  const int x0 = box.x0, x1 = box.x1, y0 = box.y0, y1 = box.y1;

  // Kept from quad to quad, so shading allocates nothing once its rows have grown.
  thread_local RowPoints points;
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
      points.Shade(pixels + static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + x0, shade, spans, py, x0);
    }
    return;
  }
  for (int py = y0; py <= y1; ++py) {
    const glm::dvec3 h = toUnit[0] * (x0 + 0.5) + toUnit[1] * (py + 0.5) + toUnit[2];
    points.Project(h, stepX);
    points.Shade(pixels + static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + x0, shade, spans, py, x0);
  }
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
  return [texture, sampler = TextureSampler(texture.get()), tint](std::span<const Vector2> uv, std::span<Color> colors) {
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

void MaterialQuadPass::Draw(World& world, Texture& frame, const Camera& camera, DrawCache* cache) {
  const Matrix4 view = camera.ViewMatrix();
  const Matrix4 viewProjection = camera.ProjectionMatrix() * view;
  const float halfW = static_cast<float>(frame.Width()) * 0.5f;
  const float halfH = static_cast<float>(frame.Height()) * 0.5f;
  const glm::mat3 toPixels(glm::vec3(halfW, 0, 0), glm::vec3(0, halfH, 0), glm::vec3(halfW, halfH, 1));

  // Kept from frame to frame, so listing the quads allocates nothing once it has grown.
  thread_local std::vector<QuadDraw> draws;
  draws.clear();
  world.VisitObjectsOfType<QuadRenderer>([&](const QuadRenderer* renderer) {
    if (!renderer->IsActiveAndEnabled() || renderer->IsDestroyed() || renderer->GetGameObject().IsDestroyed()) return true;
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
    draws.push_back({renderer, {renderer->SortingOrder(), distance, draws.size()}, toPixels * objectToClip * unitToObject});
    return true;
  });
  std::sort(draws.begin(), draws.end(), [](const QuadDraw& a, const QuadDraw& b) { return a.order < b.order; });
  for (const QuadDraw& draw : draws) {
    const Material& material = *draw.renderer->GetMaterial();
    const auto& shader = material.GetShader();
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
    ShadeQuad(frame, draw.unitToScreen, ShaderFor(material));
  }
}

}  // namespace quillow

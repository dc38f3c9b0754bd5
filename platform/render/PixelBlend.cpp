#include "platform/render/PixelBlend.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace quillow {
namespace {

#if defined(QUILLOW_BLEND_AVX2)
// One colour over eight pixels a step; answers how many it did. Blend's sums with the colour's
// share worked out once: Div255(colour * a + under * (255 - a)) in the colour channels and
// a + Div255(under * (255 - a)) in alpha, which is Div255(255 * a + under * (255 - a)), per
// 16-bit lane (each sum at most 255 * 255). Div255(x) is the high half of (x + 128) * 257, so
// `kept` holds the share plus 128 and a lane is one multiply, one add and one high multiply.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i OverLanes(__m256i under, __m256i keep, __m256i kept) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(under, keep), kept), _mm256_set1_epi16(257));
}

[[gnu::target("avx2")]] std::size_t BlendColourRunAvx2(Color32* dst, std::size_t count, Color32 colour) {
  const int a = colour.a;
  const auto lane = [a](int channel) { return static_cast<short>(static_cast<std::uint16_t>(channel * a + 128)); };
  const short r = lane(colour.r), g = lane(colour.g), b = lane(colour.b), alpha = lane(255);
  const __m256i kept = _mm256_setr_epi16(r, g, b, alpha, r, g, b, alpha, r, g, b, alpha, r, g, b, alpha);
  const __m256i keep = _mm256_set1_epi16(static_cast<short>(255 - a));
  const __m256i zero = _mm256_setzero_si256();
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i under = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                        _mm256_packus_epi16(OverLanes(_mm256_unpacklo_epi8(under, zero), keep, kept),
                                            OverLanes(_mm256_unpackhi_epi8(under, zero), keep, kept)));
  }
  return i;
}

// An opaque colour stored over eight pixels a step; answers how many it did.
[[gnu::target("avx2")]] std::size_t FillColourRunAvx2(Color32* dst, std::size_t count, std::int32_t word) {
  const __m256i lanes = _mm256_set1_epi32(word);
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), lanes);
  return i;
}
#endif

#if defined(QUILLOW_BLEND_AVX2)
// Eight pixels a step; what is left over goes through BlendSampleRun's SSE2 and scalar steps.
[[gnu::target("avx2")]] std::size_t BlendRunAvx2(Color32* dst, const Color32* src, std::size_t count) {
  const __m256i zero = _mm256_setzero_si256();
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    const __m256i low = BlendLanes256(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
    const __m256i high = BlendLanes256(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(low, high));
  }
  return i;
}
#endif

}  // namespace

void BlendColourRun(Color32* dst, std::size_t count, Color32 colour) {
  const int r = colour.r, g = colour.g, b = colour.b, a = colour.a;
  if (a == 0) return;
  std::size_t i = 0;
  if (a == 255) {
#if defined(__SSE2__)
    // Four pixels a store (a fill of four-byte structs goes a byte at a time).
    std::int32_t word;
    std::memcpy(&word, &colour, sizeof word);
    const __m128i lanes = _mm_set1_epi32(word);
#if defined(QUILLOW_BLEND_AVX2)
    if (count >= 8 && CpuHasAvx2()) i = FillColourRunAvx2(dst, count, word);
#endif
    for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), lanes);
#endif
    std::fill(dst + i, dst + count, colour);
    return;
  }
#if defined(__SSE2__)
  const __m128i lanes =
      _mm_setr_epi16(static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), static_cast<short>(a),
                     static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), static_cast<short>(a));
#if defined(QUILLOW_BLEND_AVX2)
  if (count >= 8 && CpuHasAvx2()) i = BlendColourRunAvx2(dst, count, colour);
#endif
  const __m128i zero = _mm_setzero_si128();
  for (; i + 4 <= count; i += 4) {
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i low = BlendLanes(lanes, _mm_unpacklo_epi8(under, zero));
    const __m128i high = BlendLanes(lanes, _mm_unpackhi_epi8(under, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < count; ++i) Blend(dst[i], r, g, b, a);
}

void BlendSampleRun(Color32* dst, const Color32* src, std::size_t count) {
  std::size_t i = 0;
#if defined(QUILLOW_BLEND_AVX2)
  if (count >= 8 && CpuHasAvx2()) i = BlendRunAvx2(dst, src, count);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i low = BlendLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i high = BlendLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < count; ++i) Blend(dst[i], src[i].r, src[i].g, src[i].b, src[i].a);
}

}  // namespace quillow

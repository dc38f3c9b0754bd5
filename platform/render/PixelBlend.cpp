#include "platform/render/PixelBlend.h"

#include <algorithm>
#include <cstring>

namespace quillow {
namespace {

#if defined(QUILLOW_BLEND_AVX2)
// One colour (16-bit lanes, two pixels) over eight pixels a step; answers how many it did.
[[gnu::target("avx2")]] std::size_t BlendColourRunAvx2(Color32* dst, std::size_t count, __m128i colour) {
  const __m256i source = _mm256_broadcastsi128_si256(colour);
  const __m256i zero = _mm256_setzero_si256();
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i under = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    const __m256i low = BlendLanes256(source, _mm256_unpacklo_epi8(under, zero));
    const __m256i high = BlendLanes256(source, _mm256_unpackhi_epi8(under, zero));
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
  if (count >= 8 && CpuHasAvx2()) i = BlendColourRunAvx2(dst, count, lanes);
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

}  // namespace quillow

#pragma once
// The one blend every painter of the frame uses: "source over", in 8-bit integers, exactly the
// same in the scalar and the vector paths.
#include <cstddef>
#include <cstdint>

#include "platform/render/Color32.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
// Blends also have AVX2 paths, chosen at run time when the processor has it.
#define QUILLOW_BLEND_AVX2 1
#include <immintrin.h>
#endif

namespace quillow {

// x / 255 rounded, exact for 0..65535.
inline int Div255(int x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Source over destination with a source in 0..255 per channel: alpha 0 keeps the pixel, 255
// replaces it.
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

// One colour (bytes, straight alpha) over a run of pixels, as Blend does pixel by pixel:
// nothing for alpha 0, a plain store for 255, otherwise eight pixels a step with AVX2 (four
// with SSE2).
void BlendColourRun(Color32* dst, std::size_t count, Color32 colour);

// Samples (bytes, straight alpha) over a run of pixels, as Blend does pixel by pixel: eight
// pixels a step with AVX2, four with SSE2.
void BlendSampleRun(Color32* dst, const Color32* src, std::size_t count);

#if defined(__SSE2__)
// x / 255 rounded, per unsigned 16-bit lane, as Div255.
[[gnu::always_inline]] inline __m128i Div255Lanes(__m128i x) {
  const __m128i t = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Blend of two pixels at once, in 16-bit lanes (r, g, b, a twice) of samples and what lies under
// them: the same integers as Blend, with no branch (alpha 0 gives the pixel under it back and
// 255 the sample). The products stay within 255 * 255, so they fit the lanes.
[[gnu::always_inline]] inline __m128i BlendLanes(__m128i samples, __m128i under) {
  const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
  const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
  const __m128i alpha =
      _mm_shufflehi_epi16(_mm_shufflelo_epi16(samples, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  const __m128i sum =
      _mm_add_epi16(_mm_mullo_epi16(samples, _mm_and_si128(alpha, colourLanes)), _mm_mullo_epi16(under, keep));
  return _mm_add_epi16(Div255Lanes(sum), _mm_and_si128(alpha, alphaLane));
}
#endif

#if defined(QUILLOW_BLEND_AVX2)
// Whether the processor has AVX2 (asked once).
inline bool CpuHasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// BlendLanes in both halves of 256-bit registers: four pixels at once.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i BlendLanes256(__m256i samples, __m256i under) {
  const __m256i colourLanes = _mm256_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0);
  const __m256i alphaLane = _mm256_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1);
  const __m256i alpha =
      _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(samples, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
  const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(samples, _mm256_and_si256(alpha, colourLanes)),
                                       _mm256_mullo_epi16(under, keep));
  const __m256i t = _mm256_add_epi16(sum, _mm256_set1_epi16(128));
  const __m256i divided = _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
  return _mm256_add_epi16(divided, _mm256_and_si256(alpha, alphaLane));
}
#endif

}  // namespace quillow

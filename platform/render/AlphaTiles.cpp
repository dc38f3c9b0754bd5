#include "platform/render/AlphaTiles.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillow {

static_assert(sizeof(Color32) == sizeof(std::uint32_t), "a texel is folded as one 32-bit word");

AlphaTiles AlphaTiles::Of(std::span<const Color32> pixels, int width, int height) {
  AlphaTiles tiles;
  tiles.Recompute(pixels, width, height);
  return tiles;
}

void AlphaTiles::Recompute(std::span<const Color32> pixels, int width, int height) {
  Reset();
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return;
  columns_ = (width + SIDE - 1) >> SHIFT;
  rows_ = (height + SIDE - 1) >> SHIFT;
  kinds_.assign(static_cast<std::size_t>(columns_) * rows_, Mixed);
  Work(pixels, width, height, 0, rows_ - 1, 0, columns_ - 1);
}

void AlphaTiles::RecomputeRows(std::span<const Color32> pixels, int width, int height, int firstRow, int lastRow,
                               int firstColumn, int lastColumn) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height ||
      columns_ != (width + SIDE - 1) >> SHIFT || rows_ != (height + SIDE - 1) >> SHIFT ||
      kinds_.size() != static_cast<std::size_t>(columns_) * rows_) {
    Recompute(pixels, width, height);
    return;
  }
  // A tile reads its own rows and columns and the first row and column of the next tiles.
  const int from = std::max(0, (firstRow - 1) >> SHIFT), to = std::min(rows_ - 1, std::max(0, lastRow) >> SHIFT);
  const int left = std::max(0, (std::max(0, firstColumn) - 1) >> SHIFT);
  const int right = std::min(columns_ - 1, std::max(0, std::min(lastColumn, width - 1)) >> SHIFT);
  if (from <= to && left <= right) Work(pixels, width, height, from, to, left, right);
}

void AlphaTiles::Work(std::span<const Color32> pixels, int width, int height, int firstTileRow, int lastTileRow,
                      int firstTileColumn, int lastTileColumn) {
  // Per tile: whether any of its texels (with the next tile's first column and row) is not fully
  // transparent, and whether any is not fully opaque. A tile row's rows are folded column by
  // column first (OR and AND of whole texels, which run four or eight to a vector step), then
  // each tile folds its columns' alpha bytes.
  // The texel columns the tiles firstTileColumn..lastTileColumn read.
  const auto columns = static_cast<std::size_t>(width);
  const auto fromColumn = static_cast<std::size_t>(firstTileColumn) * SIDE;
  const auto toColumn = std::min<std::size_t>(static_cast<std::size_t>(lastTileColumn) * SIDE + SIDE, columns - 1) + 1;
  columnAny_.resize(columns);
  columnAll_.resize(columns);
  const auto* texels = reinterpret_cast<const std::uint32_t*>(pixels.data());
  for (int ty = firstTileRow; ty <= lastTileRow; ++ty) {
    const int y0 = ty * SIDE, y1 = std::min(y0 + SIDE, height - 1);
    std::uint32_t* any = columnAny_.data();
    std::uint32_t* all = columnAll_.data();
    const std::uint32_t* first = texels + static_cast<std::size_t>(y0) * columns;
    std::size_t x = fromColumn;
#if defined(__SSE2__)
    // Four columns at a time, their fold kept in registers down the tile row's rows.
    for (; x + 4 <= toColumn; x += 4) {
      __m128i anyLanes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + x)), allLanes = anyLanes;
      for (int y = y0 + 1; y <= y1; ++y) {
        const __m128i texel =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + static_cast<std::size_t>(y) * columns + x));
        anyLanes = _mm_or_si128(anyLanes, texel);
        allLanes = _mm_and_si128(allLanes, texel);
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(any + x), anyLanes);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(all + x), allLanes);
    }
#endif
    for (; x < toColumn; ++x) {
      std::uint32_t anyWord = first[x], allWord = first[x];
      for (int y = y0 + 1; y <= y1; ++y) {
        const std::uint32_t texel = texels[static_cast<std::size_t>(y) * columns + x];
        anyWord |= texel, allWord &= texel;
      }
      any[x] = anyWord, all[x] = allWord;
    }
    for (int tx = firstTileColumn; tx <= lastTileColumn; ++tx) {
      const int x0 = tx * SIDE, x1 = std::min(x0 + SIDE, width - 1);
      std::uint32_t anyWord = 0, allWord = ~0u;
      for (int x = x0; x <= x1; ++x) anyWord |= any[x], allWord &= all[x];
      const int anyAlpha = std::bit_cast<Color32>(anyWord).a, allAlpha = std::bit_cast<Color32>(allWord).a;
      kinds_[static_cast<std::size_t>(ty) * columns_ + tx] = anyAlpha == 0 ? Clear : allAlpha == 255 ? Solid : Mixed;
    }
  }
}

}  // namespace quillow

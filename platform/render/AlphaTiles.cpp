#include "platform/render/AlphaTiles.h"

#include <algorithm>

namespace quillow {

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
  Work(pixels, width, height, 0, rows_ - 1);
}

void AlphaTiles::RecomputeRows(std::span<const Color32> pixels, int width, int height, int firstRow, int lastRow) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height ||
      columns_ != (width + SIDE - 1) >> SHIFT || rows_ != (height + SIDE - 1) >> SHIFT ||
      kinds_.size() != static_cast<std::size_t>(columns_) * rows_) {
    Recompute(pixels, width, height);
    return;
  }
  // A tile reads its own rows and the first row of the tile above.
  const int from = std::max(0, (firstRow - 1) >> SHIFT), to = std::min(rows_ - 1, std::max(0, lastRow) >> SHIFT);
  if (from <= to) Work(pixels, width, height, from, to);
}

void AlphaTiles::Work(std::span<const Color32> pixels, int width, int height, int firstTileRow, int lastTileRow) {
  // Per tile: whether any of its texels (with the next tile's first column and row) is not fully
  // transparent, and whether any is not fully opaque.
  for (int ty = firstTileRow; ty <= lastTileRow; ++ty) {
    const int y0 = ty * SIDE, y1 = std::min(y0 + SIDE, height - 1);
    for (int tx = 0; tx < columns_; ++tx) {
      const int x0 = tx * SIDE, x1 = std::min(x0 + SIDE, width - 1);
      int any = 0, all = 255;
      for (int y = y0; y <= y1; ++y) {
        const Color32* row = pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = x0; x <= x1; ++x) any |= row[x].a, all &= row[x].a;
      }
      kinds_[static_cast<std::size_t>(ty) * columns_ + tx] = any == 0 ? Clear : all == 255 ? Solid : Mixed;
    }
  }
}

}  // namespace quillow

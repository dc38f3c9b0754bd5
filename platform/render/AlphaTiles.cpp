#include "platform/render/AlphaTiles.h"

#include <algorithm>

namespace quillow {

AlphaTiles AlphaTiles::Of(std::span<const Color32> pixels, int width, int height) {
  AlphaTiles tiles;
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return tiles;
  tiles.columns_ = (width + SIDE - 1) >> SHIFT;
  tiles.rows_ = (height + SIDE - 1) >> SHIFT;
  tiles.kinds_.assign(static_cast<std::size_t>(tiles.columns_) * tiles.rows_, Mixed);
  // Per tile column of one texel row: whether any of its texels (with the next tile's first) is
  // not fully transparent, and whether any is not fully opaque; then folded over the tile's rows.
  std::vector<std::uint8_t> shown(static_cast<std::size_t>(tiles.columns_)), seeThrough(shown.size());
  for (int ty = 0; ty < tiles.rows_; ++ty) {
    std::fill(shown.begin(), shown.end(), 0);
    std::fill(seeThrough.begin(), seeThrough.end(), 0);
    const int y0 = ty * SIDE, y1 = std::min(y0 + SIDE, height - 1);
    for (int y = y0; y <= y1; ++y) {
      const Color32* row = pixels.data() + static_cast<std::size_t>(y) * width;
      for (int tx = 0; tx < tiles.columns_; ++tx) {
        const int x0 = tx * SIDE, x1 = std::min(x0 + SIDE, width - 1);
        int any = 0, all = 255;
        for (int x = x0; x <= x1; ++x) any |= row[x].a, all &= row[x].a;
        shown[tx] |= any != 0;
        seeThrough[tx] |= all != 255;
      }
    }
    for (int tx = 0; tx < tiles.columns_; ++tx)
      tiles.kinds_[static_cast<std::size_t>(ty) * tiles.columns_ + tx] = !shown[tx] ? Clear : !seeThrough[tx] ? Solid : Mixed;
  }
  return tiles;
}

}  // namespace quillow

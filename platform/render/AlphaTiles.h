#pragma once
// Which blocks of a picture are wholly transparent or wholly opaque, so that drawing can leave
// the pixels under a clear block untouched (they would not change) and write those under a
// solid one without blending. Tile (tx, ty) answers for the texels a bilinear sample reads when
// its lower-left texel lies in columns [tx * SIDE, tx * SIDE + SIDE) and rows
// [ty * SIDE, ty * SIDE + SIDE): those texels and the column and row after them, so that a
// sample's four texels always lie in the tile of its lower-left one.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/Color32.h"

namespace quillow {

class AlphaTiles {
 public:
  static constexpr int SHIFT = 3;
  static constexpr int SIDE = 1 << SHIFT;
  enum Kind : std::uint8_t { Mixed = 0, Clear = 1, Solid = 2 };

  AlphaTiles() = default;
  // The tiles of a width x height picture (rows from the bottom, as textures hold them).
  static AlphaTiles Of(std::span<const Color32> pixels, int width, int height);
  // The same, worked out again in place, keeping the list's storage (a texture uploaded again
  // and again costs no allocation); Reset leaves no tiles.
  void Recompute(std::span<const Color32> pixels, int width, int height);
  // Only the tiles that read texel rows firstRow..lastRow (and of them, those that read columns
  // firstColumn..lastColumn), of a picture of the size the tiles were worked out for (any other
  // size: all of them, as Recompute).
  void RecomputeRows(std::span<const Color32> pixels, int width, int height, int firstRow, int lastRow,
                     int firstColumn = 0, int lastColumn = 1 << 30);
  void Reset() {
    columns_ = rows_ = 0;
    kinds_.clear();
  }

  bool Empty() const { return kinds_.empty(); }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  // The kind of the tile holding texel (x, y); the texel must lie in the picture.
  Kind At(int x, int y) const {
    return static_cast<Kind>(kinds_[static_cast<std::size_t>(y >> SHIFT) * columns_ + (x >> SHIFT)]);
  }
  // Row after row of Columns() kinds.
  const std::uint8_t* Data() const { return kinds_.data(); }

 private:
  void Work(std::span<const Color32> pixels, int width, int height, int firstTileRow, int lastTileRow,
            int firstTileColumn, int lastTileColumn);

  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::uint8_t> kinds_;
  // Work's fold of a tile row's texels, column by column (kept for its storage).
  std::vector<std::uint32_t> columnAny_, columnAll_;
};

}  // namespace quillow

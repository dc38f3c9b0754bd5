#include "platform/render/AlphaTiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quillow::testing {
namespace {

// Tiles worked out over whole pictures and over their changed rows (and columns) alike, for pictures whose
// sides are and are not whole tiles (down to one texel), with alphas of every kind scattered
// and blocks of clear and solid: each tile as its texels (with the next column and row) say,
// counted here texel by texel.
TEST(AlphaTilesTest, AlphaTilesAreWhatTheirTexelsSayForEveryShapeOfPicture) {
  const auto reference = [](const std::vector<Color32>& pixels, int width, int height, int tx, int ty) {
    int any = 0, all = 255;
    for (int y = ty * AlphaTiles::SIDE; y <= std::min(ty * AlphaTiles::SIDE + AlphaTiles::SIDE, height - 1); ++y)
      for (int x = tx * AlphaTiles::SIDE; x <= std::min(tx * AlphaTiles::SIDE + AlphaTiles::SIDE, width - 1); ++x)
        any |= pixels[static_cast<std::size_t>(y) * width + x].a,
            all &= pixels[static_cast<std::size_t>(y) * width + x].a;
    return any == 0 ? AlphaTiles::Clear : all == 255 ? AlphaTiles::Solid : AlphaTiles::Mixed;
  };
  for (const auto& [w, h] : {std::pair{1, 1}, {1, 19}, {19, 1}, {8, 8}, {9, 9}, {16, 24}, {37, 29}, {256, 40}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int block = (x / 8 + 2 * (y / 8)) % 4;  // clear, solid, scattered, solid
        const int scattered = (x * 7 + y * 13) % 11 == 0 ? 0 : (x * y) % 5 == 0 ? 255 : 90;
        const std::uint8_t a = static_cast<std::uint8_t>(block == 0 ? 0 : block == 2 ? scattered : 255);
        pixels[static_cast<std::size_t>(y) * w + x] = {static_cast<std::uint8_t>(x * 3), 255, 0, a};
      }
    // A lone shown texel in a clear block and a lone see-through one in a solid block.
    if (w > 3 && h > 3) pixels[static_cast<std::size_t>(3) * w + 3].a = 1;
    if (w > 12 && h > 3) pixels[static_cast<std::size_t>(2) * w + 12].a = 254;
    AlphaTiles whole = AlphaTiles::Of(pixels, w, h);
    // Changed rows: a clear stripe put in, then only those rows worked out again.
    AlphaTiles rows = whole;
    const int from = h / 3, to = std::min(h - 1, from + 5);
    for (int y = from; y <= to; ++y)
      for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x].a = 0;
    rows.RecomputeRows(pixels, w, h, from, to);
    // Changed rows and columns: a small block from a tile's first column on (which the tile
    // before reads too) and one ending on a tile's last column, each worked out alone.
    for (const auto& [c0, c1] : {std::pair{8, 10}, {5, 7}}) {
      if (c1 >= w) continue;
      const int r0 = h / 2, r1 = std::min(h - 1, r0 + 1);
      for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x) {
          std::uint8_t& a = pixels[static_cast<std::size_t>(y) * w + x].a;
          a = static_cast<std::uint8_t>(a == 0 ? 255 : 0);
        }
      rows.RecomputeRows(pixels, w, h, r0, r1, c0, c1);
    }
    AlphaTiles fresh = AlphaTiles::Of(pixels, w, h);
    ASSERT_EQ(rows.Columns(), (w + AlphaTiles::SIDE - 1) / AlphaTiles::SIDE);
    ASSERT_EQ(rows.Rows(), (h + AlphaTiles::SIDE - 1) / AlphaTiles::SIDE);
    int wrong = 0;
    for (int ty = 0; ty < rows.Rows(); ++ty)
      for (int tx = 0; tx < rows.Columns(); ++tx) {
        const auto expected = reference(pixels, w, h, tx, ty);
        wrong += rows.At(tx * AlphaTiles::SIDE, ty * AlphaTiles::SIDE) != expected;
        wrong += fresh.At(tx * AlphaTiles::SIDE, ty * AlphaTiles::SIDE) != expected;
      }
    EXPECT_EQ(wrong, 0);
  }
}

// One texel shown in a clear picture, its tiles worked out again for its row and column alone:
// on a tile's first row or column (which the tiles before read too), its last, and the
// picture's edges, the tiles come out as worked out afresh.
TEST(AlphaTilesTest, AChangedTexelRenewsEveryTileThatReadsIt) {
  constexpr int W = 24, H = 17;
  // Over a clear picture the texel is shown; over one shown on every other tile's first column
  // (so the tiles between are mixed only by the next tile's first column) only its colour
  // changes.
  for (const bool columnsShown : {false, true})
    for (const int x : {0, 7, 8, 15, 16, 23})
      for (const int y : {0, 7, 8, 16}) {
        SCOPED_TRACE(::testing::Message() << "texel " << x << ", " << y << (columnsShown ? ", columns shown" : ""));
        std::vector<Color32> pixels(static_cast<std::size_t>(W) * H, Color32{});
        if (columnsShown)
          for (int row = 0; row < H; ++row)
            for (int column = 0; column < W; column += 2 * AlphaTiles::SIDE)
              pixels[static_cast<std::size_t>(row) * W + column].a = 255;
        AlphaTiles tiles = AlphaTiles::Of(pixels, W, H);
        if (columnsShown) pixels[static_cast<std::size_t>(y) * W + x].r = 99;
        else pixels[static_cast<std::size_t>(y) * W + x].a = 255;
        tiles.RecomputeRows(pixels, W, H, y, y, x, x);
        const AlphaTiles fresh = AlphaTiles::Of(pixels, W, H);
        int wrong = 0;
        for (int ty = 0; ty < fresh.Rows(); ++ty)
          for (int tx = 0; tx < fresh.Columns(); ++tx)
            wrong += tiles.At(tx * AlphaTiles::SIDE, ty * AlphaTiles::SIDE) !=
                     fresh.At(tx * AlphaTiles::SIDE, ty * AlphaTiles::SIDE);
        EXPECT_EQ(wrong, 0);
      }
}

}  // namespace
}  // namespace quillow::testing

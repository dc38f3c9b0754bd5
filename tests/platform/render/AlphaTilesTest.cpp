#include "platform/render/AlphaTiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quillow::testing {
namespace {

// Tiles worked out over whole pictures and over their changed rows alike, for pictures whose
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

}  // namespace
}  // namespace quillow::testing

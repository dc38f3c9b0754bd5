#include "platform/render/FramePainter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/PixelBlend.h"

namespace quillow::testing {
namespace {

// Rectangles are filled several pixels a step; every pixel must come out as Blend makes it, and
// only the pixels whose centres lie inside the rectangle.
TEST(FramePainterTest, FilledRectanglesBlendEachCoveredPixelAsBlendDoes) {
  const Rect rects[] = {{2.4f, 1.6f, 23.3f, 9.1f}, {-5, -5, 100, 100}, {7.5f, 3.5f, 0.9f, 0.9f}, {30, 2, 5, 5}};
  const Color colours[] = {{0.2f, 0.7f, 0.9f, 0.35f}, {1, 0.5f, 0, 1}, {0.3f, 0.3f, 0.3f, 0.004f}, {0, 0, 1, 0.999f}};
  for (const Rect& rect : rects)
    for (const Color& colour : colours) {
      Texture frame(33, 12, false), expected(33, 12, false);
      for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 33; ++x) {
          const Color32 c{static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 21), static_cast<std::uint8_t>(x * y),
                          static_cast<std::uint8_t>(255 - x)};
          frame.SetPixel(x, y, c);
          expected.SetPixel(x, y, c);
        }
      FramePainter(frame).FillRect(rect, colour);
      const auto channel = [](float v) { return static_cast<int>(std::lround(v * 255)); };
      for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 33; ++x) {
          const bool inside = x + 0.5f >= rect.x && x + 0.5f < rect.XMax() && y + 0.5f >= rect.y && y + 0.5f < rect.YMax();
          Color32 want = expected.GetPixel(x, y);
          if (inside) Blend(want, channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a));
          const Color32 got = frame.GetPixel(x, y);
          ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a)
              << "pixel " << x << ", " << y << " of rect " << rect.x << ", " << rect.y << " alpha " << colour.a;
        }
    }
}

}  // namespace
}  // namespace quillow::testing

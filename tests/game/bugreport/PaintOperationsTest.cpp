// The merge of a drawing into a screenshot, and the colour conversions the wheel relies on.
#include <gtest/gtest.h>

#include <cmath>

#include "game/bugreport/PaintOperations.h"
#include "platform/core/ColorConversion.h"
#include "platform/core/NumberText.h"
#include "platform/render/Texture.h"

namespace quillow {
namespace {

constexpr Color32 SHOT{1, 2, 3, 255};
constexpr Color32 INK{200, 0, 0, 255};

// Filled writes pixels but never calls Apply, so the upload count of 1 checked after a merge
// belongs to the merge itself.
Texture Filled(int w, int h, Color32 c) {
  Texture t(w, h, false, true);
  for (auto& p : t.MutablePixels()) p = c;
  return t;
}

TEST(MergeTexturesTest, EachDrawingPixelCoversARatioBlockAndReadsStayInside) {
  struct Case {
    const char* what;
    int baseW, baseH, drawW, drawH, ratio;
    int inkX, inkY;                          // the one painted drawing pixel
    std::vector<std::pair<int, int>> inked;  // base pixels that must take it
    std::pair<int, int> untouched;
  };
  // A base pixel reads drawing pixel (x / ratio, y / ratio), held to the drawing's last column and
  // row. With ratio 2, ink at (1, 1) covers base x 2..3, y 2..3, and (4, 2) reads (2, 1), which is
  // empty. In the 9 × 7 case (8, 6) gives (4, 3), which is cut to (3, 2); in the 12 × 10 case (11,
  // 9) gives (5, 4), cut to the same pixel.
  const Case cases[] = {
      {"even sides", 8, 6, 4, 3, 2, 1, 1, {{2, 2}, {3, 3}}, {4, 2}},
      {"odd sides: the last column and row read the drawing's edge", 9, 7, 4, 3, 2, 3, 2, {{8, 6}, {6, 4}}, {5, 4}},
      {"a screen that grew since the screenshot", 12, 10, 4, 3, 2, 3, 2, {{11, 9}}, {5, 9}},
      {"ratio 0 counts as 1", 4, 4, 4, 4, 0, 2, 3, {{2, 3}}, {3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Texture base = Filled(c.baseW, c.baseH, SHOT);
    Texture drawing(c.drawW, c.drawH, false, true);
    drawing.SetPixel(c.inkX, c.inkY, INK);
    PaintOperations::MergeTextures(base, drawing, c.ratio);
    for (auto [x, y] : c.inked) EXPECT_EQ(base.GetPixel(x, y), INK) << x << "," << y;
    EXPECT_EQ(base.GetPixel(c.untouched.first, c.untouched.second), SHOT);
    // The merge has to upload the base once after all its pixels are written, not once per block
    // or row.
    EXPECT_EQ(base.ApplyCount(), 1);
  }
}

TEST(MergeTexturesTest, AnyNonTransparentPixelCountsAsPaint) {
  Texture base = Filled(4, 2, SHOT);
  Texture drawing(2, 1, false, true);
  drawing.SetPixel(0, 0, Color32{0, 0, 0, 1});  // black, nearly transparent: still paint
  PaintOperations::MergeTextures(base, drawing, 2);
  // The drawing's pixel replaces the screenshot's whole, alpha 1 included; it isn't blended. Base
  // (1, 1) reads drawing (0, 0), while (2, 0) reads the empty (1, 0).
  EXPECT_EQ(base.GetPixel(1, 1), (Color32{0, 0, 0, 1}));
  EXPECT_EQ(base.GetPixel(2, 0), SHOT);
}

// A width-10 dot: every pixel of its box whose centre lies within r + 1 = 11 of the dot's centre
// is painted, those between 10 and 11 (the box's diagonals) included; none beyond.
TEST(PaintLineTest, WidthTenPaintsEveryPixelOfItsBoxUpToRadiusElevenFromTheCentre) {
  // Centres on pixel corners, so the points the brush tests are the pixels' centres.
  for (const Vector2 centre : {Vector2{50, 50}, Vector2{7, 93}}) {
    SCOPED_TRACE(::testing::Message() << "centre " << centre.x << "," << centre.y);
    Texture t(100, 100, false, true);
    // Start and end are the same point, so the segment has no length and the brush must still
    // paint a round dot.
    PaintOperations::PaintLine(PaintStroke{centre, centre, 10, 50, Color::White()}, t);
    int beyondTheRadius = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        const float d = std::hypot(px - centre.x, py - centre.y);
        // The box is 20 × 20 pixels. Its corner pixel lies 9.5 off on both axes, 13.4 from the
        // centre, so it stays empty; one 7.5 off on both axes is 10.6 away and is painted. For the
        // centre (7, 93) the box runs past the left and top edges, and the loop checks the part
        // that is left.
        const bool inBox = px > centre.x - 10 && px < centre.x + 10 && py > centre.y - 10 && py < centre.y + 10;
        const bool painted = !(t.GetPixel(x, y) == Color32{});
        EXPECT_EQ(painted, inBox && d <= 11) << x << "," << y << " at " << d;
        beyondTheRadius += painted && d > 10 ? 1 : 0;
      }
    }
    // Shows that the loop really met pixels of the ring, so the radius check above can't pass with
    // the ring missing from the sample.
    EXPECT_GT(beyondTheRadius, 0) << "the ring between r and r + 1 is painted";
  }
}

TEST(PaintLineTest, WidthOnePaintsCentresWithinTwoPixelsInsideTheBox) {
  Texture t(20, 20, false, true);
  PaintStroke stroke{{5, 5}, {15, 5}, 1, 50, Color::White()};
  PaintOperations::PaintLine(stroke, t);
  int painted = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) painted += t.GetPixel(x, y) == Color32{255, 255, 255, 255} ? 1 : 0;
  // The box reaches 1 beyond the segment on each side: x from 4 to 16 and y from 4 to 6, which
  // holds 12 columns and 2 rows of pixel centres. All of them are within 2 of the segment, so the
  // box alone sets the count.
  EXPECT_EQ(painted, 12 * 2);
  EXPECT_EQ(t.ApplyCount(), 1) << "one upload per segment";
  // A segment leaving the texture paints up to its edge and writes nothing outside.
  PaintOperations::PaintLine({{-30, 19}, {30, 19}, 3, 50, Color::Red()}, t);
  EXPECT_EQ(t.GetPixel(0, 19), (Color32{255, 0, 0, 255}));
  // Width 3 around y = 19 gives a box from 16 up, so row 16, with its centre 2.5 from the line, is
  // the lowest one painted.
  EXPECT_EQ(t.GetPixel(19, 16), (Color32{255, 0, 0, 255}));
}

TEST(ColorConversionTest, RoundTripsAndKnownValues) {
  struct Case {
    Color rgb;
    HsvColor hsv;
  };
  // Hue is a fraction of a full turn, so green is 1/3 and blue 2/3. Greys and black have no hue of
  // their own and must give 0 with saturation 0, which still converts back exactly.
  const Case cases[] = {
      {{1, 0, 0, 1}, {0, 1, 1}},        {{0, 1, 0, 1}, {1.0f / 3, 1, 1}},   {{0, 0, 1, 1}, {2.0f / 3, 1, 1}},
      {{1, 1, 0, 1}, {1.0f / 6, 1, 1}}, {{1, 0, 1, 1}, {5.0f / 6, 1, 1}},   {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f}},
      {{0, 0, 0, 1}, {0, 0, 0}},        {{0.5f, 1, 1, 1}, {0.5f, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    const HsvColor hsv = RGBToHSV(c.rgb);
    EXPECT_NEAR(hsv.h, c.hsv.h, 1e-5);
    EXPECT_NEAR(hsv.s, c.hsv.s, 1e-5);
    EXPECT_NEAR(hsv.v, c.hsv.v, 1e-5);
    const Color back = HSVToRGB(hsv.h, hsv.s, hsv.v);
    EXPECT_NEAR(back.r, c.rgb.r, 1e-5);
    EXPECT_NEAR(back.g, c.rgb.g, 1e-5);
    EXPECT_NEAR(back.b, c.rgb.b, 1e-5);
  }
  // Hue 1.25 wraps to 0.25, half way from yellow (1/6) to green (1/3), which gives red 0.5 and
  // green 1. Saturation 2 counts as 1, so blue is 0.
  const Color wrapped = HSVToRGB(1.25f, 2, 1);
  EXPECT_NEAR(wrapped.r, 0.5f, 1e-5) << "hue wraps, saturation is clamped";
  EXPECT_NEAR(wrapped.g, 1, 1e-5);
  EXPECT_NEAR(wrapped.b, 0, 1e-5);
}

TEST(NumberTextTest, DefaultFormatAndOneDecimalRounding) {
  EXPECT_EQ(RoundedNumberText(1, 1), "1");
  // 0.25 and 0.75 are exact in binary, so both are true ties and go to the even digit: 0.2 and
  // 0.8. A whole number gets no ".0".
  EXPECT_EQ(RoundedNumberText(0.25, 1), "0.2");
  EXPECT_EQ(RoundedNumberText(0.75, 1), "0.8");
  EXPECT_EQ(RoundedNumberText(12.34f, 1), "12.3");
  EXPECT_EQ(RoundedNumberText(40, 1), "40");
  EXPECT_EQ(NumberToText(2048.0), "2048");
  // The float must be printed as a float; widened to double first, it would show the digits beyond
  // 0.1.
  EXPECT_EQ(NumberToText(0.1f), "0.1");
}

}  // namespace
}  // namespace quillow

#include "platform/render/FramePainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/render/AlphaTiles.h"
#include "platform/render/FontFace.h"
#include "platform/render/PixelBlend.h"
#include "platform/render/QuadProjection.h"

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
          const Color32 c{static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 21),
                          static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(255 - x)};
          frame.SetPixel(x, y, c);
          expected.SetPixel(x, y, c);
        }
      FramePainter(frame).FillRect(rect, colour);
      const auto channel = [](float v) { return static_cast<int>(std::lround(v * 255)); };
      for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 33; ++x) {
          const bool inside =
              x + 0.5f >= rect.x && x + 0.5f < rect.XMax() && y + 0.5f >= rect.y && y + 0.5f < rect.YMax();
          Color32 want = expected.GetPixel(x, y);
          if (inside) Blend(want, channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a));
          const Color32 got = frame.GetPixel(x, y);
          ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a)
              << "pixel " << x << ", " << y << " of rect " << rect.x << ", " << rect.y << " alpha " << colour.a;
        }
    }
}

// The painter's bilinear drawing of an affine quad written out pixel by pixel, the plain way:
// each covered pixel's texel position in 16.16 fixed point (stepped along the row from its
// first covered pixel), four texels weighted and rounded, tinted, laid "source over" the pixel.
// The painter's vector rows, and the blocks it skips or copies, must give exactly these bytes.
int Div255(int x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

int Channel(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

void ReferenceDraw(std::vector<Color32>& frame, int width, int height, const glm::mat3& unitToScreen,
                   const Texture& texture, const Rect& texRect, const Color& tint) {
  const auto quad = QuadProjection::Of(unitToScreen);
  ASSERT_TRUE(quad.has_value());
  const glm::dmat3& toUnit = quad->toUnit;
  ASSERT_EQ(toUnit[0].z, 0.0) << "an affine quad";
  const std::span<const Color32> source = texture.UploadedPixels();
  const int tw = texture.UploadedWidth(), th = texture.UploadedHeight();
  const int rx0 = std::clamp(static_cast<int>(std::floor(texRect.x)), 0, tw - 1);
  const int ry0 = std::clamp(static_cast<int>(std::floor(texRect.y)), 0, th - 1);
  const int rx1 = std::clamp(static_cast<int>(std::ceil(texRect.XMax())), rx0 + 1, tw);
  const int ry1 = std::clamp(static_cast<int>(std::ceil(texRect.YMax())), ry0 + 1, th);
  const int tr = Channel(tint.r), tg = Channel(tint.g), tb = Channel(tint.b), ta = Channel(tint.a);
  const int py0 = std::max(0, static_cast<int>(std::ceil(quad->minY - 0.5)));
  const int py1 = std::min(height - 1, static_cast<int>(std::floor(quad->maxY - 0.5)));
  const int boxX0 = std::max(0, static_cast<int>(std::ceil(quad->minX - 0.5)));
  const int boxX1 = std::min(width - 1, static_cast<int>(std::floor(quad->maxX - 0.5)));
  const glm::dvec3 stepX = toUnit[0];
  for (int py = py0; py <= py1; ++py) {
    const glm::dvec3 rowStart = toUnit[1] * (py + 0.5) + toUnit[2];
    double lo = -std::numeric_limits<double>::infinity(), hi = std::numeric_limits<double>::infinity();
    bool empty = false;
    auto keep = [&](double f0, double fx) {
      if (fx == 0) empty = empty || f0 < 0;
      else if (fx > 0) lo = std::max(lo, -f0 / fx);
      else hi = std::min(hi, -f0 / fx);
    };
    keep(rowStart.z, stepX.z);
    keep(rowStart.x, stepX.x);
    keep(rowStart.z - rowStart.x, stepX.z - stepX.x);
    keep(rowStart.y, stepX.y);
    keep(rowStart.z - rowStart.y, stepX.z - stepX.y);
    if (empty || lo > hi) continue;
    const int px0 = std::max(boxX0, static_cast<int>(std::ceil(std::max(lo, -1.0) - 0.5)));
    const int px1 = std::min(boxX1, static_cast<int>(std::floor(std::min(hi, double(width) + 1) - 0.5)));
    const glm::dvec3 h = rowStart + stepX * (px0 + 0.5);
    const double inv = 1.0 / h.z;
    std::int64_t fx = static_cast<std::int64_t>((texRect.x + h.x * inv * texRect.width - 0.5 + 4) * 65536);
    std::int64_t fy = static_cast<std::int64_t>((texRect.y + h.y * inv * texRect.height - 0.5 + 4) * 65536);
    const auto dfx = static_cast<std::int64_t>(stepX.x * inv * texRect.width * 65536);
    const auto dfy = static_cast<std::int64_t>(stepX.y * inv * texRect.height * 65536);
    for (int px = px0; px <= px1; ++px, fx += dfx, fy += dfy) {
      const int ix = static_cast<int>(fx >> 16) - 4, iy = static_cast<int>(fy >> 16) - 4;
      const int wx = static_cast<int>((fx >> 8) & 255), wy = static_cast<int>((fy >> 8) & 255);
      const int x0 = std::clamp(ix, rx0, rx1 - 1), x1 = std::clamp(ix + 1, rx0, rx1 - 1);
      const int y0 = std::clamp(iy, ry0, ry1 - 1), y1 = std::clamp(iy + 1, ry0, ry1 - 1);
      const Color32 c00 = source[static_cast<std::size_t>(y0) * tw + x0],
                    c10 = source[static_cast<std::size_t>(y0) * tw + x1];
      const Color32 c01 = source[static_cast<std::size_t>(y1) * tw + x0],
                    c11 = source[static_cast<std::size_t>(y1) * tw + x1];
      const int w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy), w01 = (256 - wx) * wy, w11 = wx * wy;
      auto mix = [&](int a, int b, int c, int d) { return (a * w00 + b * w10 + c * w01 + d * w11 + 32768) >> 16; };
      const int r = Div255(mix(c00.r, c10.r, c01.r, c11.r) * tr), g = Div255(mix(c00.g, c10.g, c01.g, c11.g) * tg);
      const int b = Div255(mix(c00.b, c10.b, c01.b, c11.b) * tb), a = Div255(mix(c00.a, c10.a, c01.a, c11.a) * ta);
      Color32& dst = frame[static_cast<std::size_t>(py) * width + px];
      if (a <= 0) continue;
      if (a >= 255) {
        dst = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
        continue;
      }
      const int k = 255 - a;
      dst = {static_cast<std::uint8_t>(Div255(r * a + dst.r * k)), static_cast<std::uint8_t>(Div255(g * a + dst.g * k)),
             static_cast<std::uint8_t>(Div255(b * a + dst.b * k)), static_cast<std::uint8_t>(a + Div255(dst.a * k))};
    }
  }
}

// The point-sampled quad as the painter's per-pixel rows make it: the texel under each pixel's
// 16.16 position, clamped into texRect's texels, tinted and blended.
void ReferencePointDraw(std::vector<Color32>& frame, int width, int height, const glm::mat3& unitToScreen,
                        const Texture& texture, const Rect& texRect, const Color& tint) {
  const auto quad = QuadProjection::Of(unitToScreen);
  ASSERT_TRUE(quad.has_value());
  const glm::dmat3& toUnit = quad->toUnit;
  const std::span<const Color32> source = texture.UploadedPixels();
  const int tw = texture.UploadedWidth(), th = texture.UploadedHeight();
  const int rx0 = std::clamp(static_cast<int>(std::floor(texRect.x)), 0, tw - 1);
  const int ry0 = std::clamp(static_cast<int>(std::floor(texRect.y)), 0, th - 1);
  const int rx1 = std::clamp(static_cast<int>(std::ceil(texRect.XMax())), rx0 + 1, tw);
  const int ry1 = std::clamp(static_cast<int>(std::ceil(texRect.YMax())), ry0 + 1, th);
  const int tr = Channel(tint.r), tg = Channel(tint.g), tb = Channel(tint.b), ta = Channel(tint.a);
  const int py0 = std::max(0, static_cast<int>(std::ceil(quad->minY - 0.5)));
  const int py1 = std::min(height - 1, static_cast<int>(std::floor(quad->maxY - 0.5)));
  const int boxX0 = std::max(0, static_cast<int>(std::ceil(quad->minX - 0.5)));
  const int boxX1 = std::min(width - 1, static_cast<int>(std::floor(quad->maxX - 0.5)));
  const glm::dvec3 stepX = toUnit[0];
  for (int py = py0; py <= py1; ++py) {
    const glm::dvec3 rowStart = toUnit[1] * (py + 0.5) + toUnit[2];
    double lo = -std::numeric_limits<double>::infinity(), hi = std::numeric_limits<double>::infinity();
    bool empty = false;
    auto keep = [&](double f0, double fx) {
      if (fx == 0) empty = empty || f0 < 0;
      else if (fx > 0) lo = std::max(lo, -f0 / fx);
      else hi = std::min(hi, -f0 / fx);
    };
    keep(rowStart.z, stepX.z);
    keep(rowStart.x, stepX.x);
    keep(rowStart.z - rowStart.x, stepX.z - stepX.x);
    keep(rowStart.y, stepX.y);
    keep(rowStart.z - rowStart.y, stepX.z - stepX.y);
    if (empty || lo > hi) continue;
    const int px0 = std::max(boxX0, static_cast<int>(std::ceil(std::max(lo, -1.0) - 0.5)));
    const int px1 = std::min(boxX1, static_cast<int>(std::floor(std::min(hi, double(width) + 1) - 0.5)));
    const glm::dvec3 h = rowStart + stepX * (px0 + 0.5);
    const double inv = 1.0 / h.z;
    std::int64_t fx = static_cast<std::int64_t>((texRect.x + h.x * inv * texRect.width + 4) * 65536);
    std::int64_t fy = static_cast<std::int64_t>((texRect.y + h.y * inv * texRect.height + 4) * 65536);
    const auto dfx = static_cast<std::int64_t>(stepX.x * inv * texRect.width * 65536);
    const auto dfy = static_cast<std::int64_t>(stepX.y * inv * texRect.height * 65536);
    for (int px = px0; px <= px1; ++px, fx += dfx, fy += dfy) {
      const int ix = std::clamp(static_cast<int>(fx >> 16) - 4, rx0, rx1 - 1);
      const int iy = std::clamp(static_cast<int>(fy >> 16) - 4, ry0, ry1 - 1);
      const Color32 c = source[static_cast<std::size_t>(iy) * tw + ix];
      Blend(frame[static_cast<std::size_t>(py) * width + px], Div255(c.r * tr), Div255(c.g * tg), Div255(c.b * tb),
            Div255(c.a * ta));
    }
  }
}

// Clear and solid regions with soft edges, sized off the tiles, so that every kind of tile and
// tile border shows: a solid disc with a ring around it, clear between and outside, and a band
// of half alpha along one side, lone texels on tile borders. Colours vary texel by texel.
std::shared_ptr<Texture> Picture(int width, int height, std::uint32_t seed) {
  auto texture = std::make_shared<Texture>(width, height, false);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double dx = x + 0.5 - width * 0.3, dy = y + 0.5 - height * 0.5;
      const double d = std::sqrt(dx * dx + dy * dy), size = std::min(width, height);
      int a = 0;
      if (d < size * 0.12) a = 255;
      else if (d < size * 0.12 + 1) a = byte(random);
      else if (std::abs(d - size * 0.3) < 1) a = d < size * 0.3 ? 255 : 140;
      if (y >= height - 2) a = 128;
      // On the right, lone texels on the first column or row of a tile among clear ones: the
      // tiles before them read them too.
      const int side = AlphaTiles::SIDE, tile = x / side + y / side;
      if (x > width * 0.65 &&
          ((x % side == 0 && y % side == 3 && tile % 4 == 0) || (y % side == 0 && x % side == 5 && tile % 4 == 2)))
        a = 200;
      texture->SetPixel(x, y,
                        {static_cast<std::uint8_t>(byte(random)), static_cast<std::uint8_t>(byte(random)),
                         static_cast<std::uint8_t>(byte(random)), static_cast<std::uint8_t>(a)});
    }
  texture->Apply();
  return texture;
}

// A frame of random colours and alphas, so that any pixel touched that should not be shows.
std::vector<Color32> Background(int width, int height) {
  std::mt19937 random(99);
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<Color32> pixels(static_cast<std::size_t>(width) * height);
  for (Color32& c : pixels)
    c = {static_cast<std::uint8_t>(byte(random)), static_cast<std::uint8_t>(byte(random)),
         static_cast<std::uint8_t>(byte(random)), static_cast<std::uint8_t>(byte(random))};
  return pixels;
}

// The quad of a w x h rectangle turned by degrees about its centre at (cx, cy); negative w mirrors.
glm::mat3 Placement(float cx, float cy, float w, float h, float degrees) {
  const float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
  const glm::vec2 u(c * w, s * w), v(-s * h, c * h);
  const glm::vec2 origin = glm::vec2(cx, cy) - (u + v) * 0.5f;
  return glm::mat3(glm::vec3(u, 0), glm::vec3(v, 0), glm::vec3(origin, 1));
}

struct Case {
  std::string name;
  glm::mat3 placement;
  Color tint;
};

void ExpectLikeReference(const Texture& texture, const Rect& texRect, const std::vector<Case>& cases,
                         bool bilinear = true) {
  constexpr int WIDTH = 173, HEIGHT = 131;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Texture frame(WIDTH, HEIGHT, false, true);
    std::vector<Color32> expected = Background(WIDTH, HEIGHT);
    ASSERT_TRUE(frame.SetPixels32(expected));
    FramePainter painter(frame);
    painter.DrawQuad(c.placement, texture, texRect, c.tint, bilinear);
    if (bilinear) ReferenceDraw(expected, WIDTH, HEIGHT, c.placement, texture, texRect, c.tint);
    else ReferencePointDraw(expected, WIDTH, HEIGHT, c.placement, texture, texRect, c.tint);
    const std::span<const Color32> actual = frame.Pixels();
    int wrong = 0;
    for (std::size_t i = 0; i < expected.size() && wrong < 5; ++i) {
      const Color32 a = actual[i], e = expected[i];
      if (a.r != e.r || a.g != e.g || a.b != e.b || a.a != e.a) {
        ++wrong;
        ADD_FAILURE() << "pixel (" << i % WIDTH << ", " << i / WIDTH << "): (" << int(a.r) << ", " << int(a.g) << ", "
                      << int(a.b) << ", " << int(a.a) << ") instead of (" << int(e.r) << ", " << int(e.g) << ", "
                      << int(e.b) << ", " << int(e.a) << ")";
      }
    }
  }
}

std::vector<Case> Placements() {
  const Color white(1, 1, 1, 1), tinted(0.9f, 0.5f, 0.7f, 1), faded(1, 0.8f, 1, 0.45f);
  return {
      {"upright, magnified", Placement(86, 65, 150, 118, 0), white},
      {"upright, magnified, tinted", Placement(80.3f, 61.7f, 131, 97, 0), tinted},
      {"upright, faded", Placement(90, 70, 120, 90, 0), faded},
      {"upright, stretched tall", Placement(86.3f, 60.1f, 170, 530, 0), white},
      {"upright, stretched tall, faded", Placement(80, 66, -150, 560, 0), faded},
      {"upright, stretched tall, upside down", Placement(90, 64, 160, -540, 0), tinted},
      {"upright, mirrored", Placement(86.4f, 65.2f, -140, 100, 0), white},
      {"upright, a texel a pixel", Placement(70, 60, 93, 61, 0), white},
      {"upright, shrunk", Placement(60, 50, 21, 17, 0), tinted},
      {"turned, magnified", Placement(88, 64, 140, 104, 23), white},
      {"turned far, magnified, tinted", Placement(84, 66, 120, 96, 200), tinted},
      {"turned, faded", Placement(86, 66, 130, 100, -61), faded},
      {"turned, shrunk", Placement(70, 60, 20, 16, 37), white},
      {"turned, a texel a pixel", Placement(70, 60, 93, 61, 31), white},
      {"turned, a little magnified", Placement(80, 62, 55, 44, 14), faded},
      {"turned, hanging over the frame's edges", Placement(40, 110, 190, 150, 12), white},
      // Rows eight pixels a step, their ends and the texels at the source's edges, at angles
      // where a row walks up, down or straight across the picture.
      {"turned a quarter", Placement(86, 65, 140, 104, 90), white},
      {"turned 45, mirrored", Placement(86.2f, 65.7f, -150, 110, 45), tinted},
      {"turned 135, stretched", Placement(85, 64, 60, 170, 135), faded},
      {"turned a hair", Placement(86, 65, 150, 110, 0.5f), white},
      {"turned back a hair, tinted", Placement(86, 65, 150, 110, -0.7f), tinted},
      {"turned, hanging over every edge", Placement(86, 65, 260, 220, 33), white},
      {"turned, magnified three times", Placement(86, 65, 280, 190, -17), faded},
  };
}

TEST(FramePainterTest, BilinearQuadsGiveThePlainPerPixelResultOverClearAndSolidBlocks) {
  // Sides that are not multiples of the tiles, so the last tiles are partial.
  for (const auto& [w, h] : {std::pair{93, 61}, {AlphaTiles::SIDE * 12, AlphaTiles::SIDE * 8}, {3, 2}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    const auto texture = Picture(w, h, static_cast<std::uint32_t>(w * 31 + h));
    ExpectLikeReference(*texture, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, Placements());
  }
}

TEST(FramePainterTest, OpaquePicturesAreWrittenOrBlendedAsThePlainPerPixelResult) {
  // No tiles: an opaque picture under a tint of whole alpha is written without blending, under
  // a fading one blended everywhere.
  auto texture = Picture(70, 52, 3);
  std::vector<Color32> pixels = texture->GetPixels32();
  for (Color32& c : pixels) c.a = 255;
  ASSERT_TRUE(texture->SetPixels32(pixels));
  texture->Apply();
  ASSERT_TRUE(texture->UploadedIsOpaque());
  std::vector<Case> cases = Placements();
  for (const Case& c : Placements()) cases.push_back({c.name + ", faded", c.placement, Color(1, 1, 1, 0.6f)});
  ExpectLikeReference(*texture, Rect{0, 0, 70, 52}, cases);
}

TEST(FramePainterTest, PointSampledQuadsGiveThePlainPerPixelResult) {
  // Upright ones read one texel row a row (a row reading the same texels as the one before it
  // is a copy of it where nothing shows through); turned ones pixel by pixel.
  auto translucent = Picture(37, 23, 8);
  auto opaque = Picture(37, 23, 9);
  std::vector<Color32> pixels = opaque->GetPixels32();
  for (Color32& c : pixels) c.a = 255;
  ASSERT_TRUE(opaque->SetPixels32(pixels));
  opaque->Apply();
  std::vector<Case> cases = Placements();
  cases.push_back({"upright, six screen rows a texel row", Placement(86.5f, 65.2f, 222, 138, 0), Color(1, 1, 1, 1)});
  cases.push_back({"upright, hanging over every edge", Placement(86, 65, 400, 300, 0), Color(0.5f, 1, 1, 1)});
  for (const auto& [name, texture] : {std::pair{"translucent", translucent}, {"opaque", opaque}}) {
    SCOPED_TRACE(name);
    ExpectLikeReference(*texture, Rect{0, 0, 37, 23}, cases, false);
    ExpectLikeReference(*texture, Rect{4, 3.5f, 20, 15}, cases, false);
  }
}

TEST(FramePainterTest, APartOfAPictureReadsNothingOutsideItsRectangle) {
  // Texels outside the sprite's rectangle differ from those inside: the tiles there must not
  // decide anything about the rectangle's pixels.
  auto texture = Picture(48, 40, 5);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 48; ++x)
      if (x < 9 || x >= 41 || y < 7 || y >= 35) texture->SetPixel(x, y, {250, 10, 10, 255});
  texture->Apply();
  ExpectLikeReference(*texture, Rect{9, 7, 32, 28}, Placements());
}

TEST(FramePainterTest, ARepaintedPictureIsDrawnAsUploadedAgain) {
  auto texture = Picture(93, 61, 11);
  ExpectLikeReference(*texture, Rect{0, 0, 93, 61}, Placements());
  // The clear corner becomes solid and part of the solid disc clear.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) texture->SetPixel(x, y, {30, 200, 90, 255});
  for (int y = 26; y < 34; ++y)
    for (int x = 24; x < 32; ++x) texture->SetPixel(x, y, {0, 0, 0, 0});
  texture->Apply();
  ASSERT_EQ(texture->UploadedAlphaTiles().At(0, 0), AlphaTiles::Solid);
  ExpectLikeReference(*texture, Rect{0, 0, 93, 61}, Placements());
}

TEST(FramePainterTest, AlphaTilesTellClearAndSolidBlocksWithTheirNeighbouringColumnAndRow) {
  // 10 x 9: two tile columns (8 and 2 texels), two tile rows (8 and 1).
  std::vector<Color32> pixels(10 * 9, Color32{1, 2, 3, 0});
  AlphaTiles clear = AlphaTiles::Of(pixels, 10, 9);
  ASSERT_EQ(clear.Columns(), 2);
  ASSERT_EQ(clear.Rows(), 2);
  for (int y : {0, 8})
    for (int x : {0, 9}) EXPECT_EQ(clear.At(x, y), AlphaTiles::Clear);
  // One texel shown in the first column after tile (0, 0): that tile reads it, so it is mixed.
  pixels[static_cast<std::size_t>(3) * 10 + 8].a = 255;
  AlphaTiles one = AlphaTiles::Of(pixels, 10, 9);
  EXPECT_EQ(one.At(0, 0), AlphaTiles::Mixed);
  EXPECT_EQ(one.At(9, 0), AlphaTiles::Mixed);
  EXPECT_EQ(one.At(0, 8), AlphaTiles::Clear);
  // Fully opaque: every tile solid; an opaque texture keeps none (it is opaque as a whole).
  std::vector<Color32> opaque(10 * 9, Color32{1, 2, 3, 255});
  AlphaTiles solid = AlphaTiles::Of(opaque, 10, 9);
  EXPECT_EQ(solid.At(0, 0), AlphaTiles::Solid);
  EXPECT_EQ(solid.At(9, 8), AlphaTiles::Solid);
  Texture texture(10, 9, false);
  ASSERT_TRUE(texture.SetPixels32(opaque));
  texture.Apply();
  EXPECT_TRUE(texture.UploadedIsOpaque());
  EXPECT_TRUE(texture.UploadedAlphaTiles().Empty());
}

// Where text lands for each of the nine alignments: the ink's box (to a pixel) is the top-left
// one's moved by the free width (none, half, all) and the free height (none, half, all), and it
// stays inside the rectangle.
TEST(FramePainterTest, TextLandsWhereItsAlignmentSays) {
  FontFace* font = FontFace::Default();
  if (font == nullptr) GTEST_SKIP() << "no text font installed";
  using H = FramePainter::HorizontalAlign;
  using V = FramePainter::VerticalAlign;
  const std::string text = "Hg\nHg";
  const int size = 20;
  const Rect rect{40, 30, 300, 200};
  struct Box {
    int left = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::max(), right = -1, top = -1;
    bool operator==(const Box&) const = default;
  };
  const auto inkOf = [&](H h, V v) {
    Texture frame(400, 300, false, true);
    FramePainter painter(frame);
    painter.Clear(Color32{0, 0, 0, 0});
    painter.DrawText(rect, text, size, Color::White(), h, v, false, font);
    Box box;
    for (int y = 0; y < frame.Height(); ++y)
      for (int x = 0; x < frame.Width(); ++x)
        if (frame.GetPixel(x, y).a > 0) {
          box.left = std::min(box.left, x);
          box.right = std::max(box.right, x);
          box.bottom = std::min(box.bottom, y);
          box.top = std::max(box.top, y);
        }
    return box;
  };
  const Box topLeft = inkOf(H::Left, V::Top);
  ASSERT_GE(topLeft.right, 0) << "no ink";
  const float freeWidth = rect.width - font->MeasureWidth(U"Hg", size);
  const float total = 2 * font->LineHeight(size);
  const float ascent = font->Ascent(size);
  struct Case {
    const char* what;
    H h;
    V v;
    float across;  // of the free width
    float top;     // where the first line's top goes
  };
  const Case cases[] = {
      {"upper left", H::Left, V::Top, 0, rect.YMax()},
      {"upper center", H::Center, V::Top, 0.5f, rect.YMax()},
      {"upper right", H::Right, V::Top, 1, rect.YMax()},
      {"middle left", H::Left, V::Middle, 0, rect.y + (rect.height + total) / 2},
      {"middle center", H::Center, V::Middle, 0.5f, rect.y + (rect.height + total) / 2},
      {"middle right", H::Right, V::Middle, 1, rect.y + (rect.height + total) / 2},
      {"lower left", H::Left, V::Bottom, 0, rect.y + total},
      {"lower center", H::Center, V::Bottom, 0.5f, rect.y + total},
      {"lower right", H::Right, V::Bottom, 1, rect.y + total},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int dx = static_cast<int>(std::lround(rect.x + c.across * freeWidth) - std::lround(rect.x));
    // Each line's baseline is rounded on its own: the first line gives the ink's top, the second
    // its bottom.
    const auto shift = [&](int line) {
      const float below = ascent + font->LineHeight(size) * static_cast<float>(line);
      return static_cast<int>(std::lround(c.top - below) - std::lround(rect.YMax() - below));
    };
    const Box ink = inkOf(c.h, c.v);
    EXPECT_EQ(ink.left, topLeft.left + dx);
    EXPECT_EQ(ink.right, topLeft.right + dx);
    EXPECT_EQ(ink.bottom, topLeft.bottom + shift(1));
    EXPECT_EQ(ink.top, topLeft.top + shift(0));
    EXPECT_GE(ink.left, static_cast<int>(rect.x));
    EXPECT_LT(ink.right, static_cast<int>(rect.XMax()));
    EXPECT_GE(ink.bottom, static_cast<int>(rect.y));
    EXPECT_LT(ink.top, static_cast<int>(rect.YMax()));
  }
}

}  // namespace
}  // namespace quillow::testing

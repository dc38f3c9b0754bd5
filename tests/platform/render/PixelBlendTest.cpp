#include "platform/render/PixelBlend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quillow {
namespace {

// Every colour value under every alpha over every value under it: a run of one colour gives
// each pixel exactly what Blend gives it alone, whatever the run's length (the vector steps and
// what is left after them).
TEST(PixelBlendTest, AColourRunIsBlendPixelByPixelForEveryValue) {
  std::vector<Color32> under(256), run(256), expected(256);
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<std::uint8_t>(i);
    under[static_cast<std::size_t>(i)] = {v, static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 7),
                                          static_cast<std::uint8_t>(255 - i * 3)};
  }
  int wrong = 0;
  for (int a = 0; a < 256 && wrong < 5; ++a)
    for (int c = 0; c < 256 && wrong < 5; ++c) {
      const Color32 colour{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(255 - c),
                           static_cast<std::uint8_t>(c * 5), static_cast<std::uint8_t>(a)};
      run = under;
      BlendColourRun(run.data(), run.size(), colour);
      for (std::size_t i = 0; i < run.size(); ++i) {
        Color32 e = under[i];
        Blend(e, colour.r, colour.g, colour.b, colour.a);
        if (!(run[i] == e) && ++wrong <= 5) ADD_FAILURE() << "colour " << c << " alpha " << a << " over pixel " << i;
      }
    }
}

TEST(PixelBlendTest, AColourRunTouchesItsPixelsOnly) {
  const Color32 before{1, 2, 3, 4};
  for (const Color32 colour : {Color32{200, 100, 50, 255}, Color32{200, 100, 50, 130}, Color32{200, 100, 50, 0}})
    for (std::size_t count : {0u, 1u, 3u, 4u, 7u, 8u, 9u, 15u, 16u, 17u, 31u, 33u}) {
      SCOPED_TRACE(std::to_string(count) + " pixels, alpha " + std::to_string(colour.a));
      std::vector<Color32> pixels(count + 10, before);
      BlendColourRun(pixels.data() + 5, count, colour);
      Color32 inside = before;
      Blend(inside, colour.r, colour.g, colour.b, colour.a);
      for (std::size_t i = 0; i < pixels.size(); ++i)
        EXPECT_EQ(pixels[i], (i >= 5 && i < 5 + count) ? inside : before) << "pixel " << i;
    }
}

}  // namespace
}  // namespace quillow

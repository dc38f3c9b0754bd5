// Cost of writing a 1920 x 1080 PNG snapshot (autoplay's and the compositor's frames) through the
// engine's writer, against libspng called directly at its fastest compressing setting on the
// same pixels in the same run (deflate level 1, no row filters, the whole picture in one call);
// the writer should stay within 1.2x of it. The writer's own costs over the bare call: rows are
// walked from the bottom and the bytes land in a vector.
#include <benchmark/benchmark.h>

#include <spng.h>
#include <chrono>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"

namespace quillow {
namespace {

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;

// Something like a composed frame: a smooth background with grain, and flat-coloured pieces.
const Texture& Frame() {
  static const std::unique_ptr<Texture> texture = [] {
    auto t = std::make_unique<Texture>(WIDTH, HEIGHT, false, true);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> grain(0, 6);
    for (int y = 0; y < HEIGHT; ++y)
      for (int x = 0; x < WIDTH; ++x) {
        const bool piece = (x / 240 + y / 270) % 3 == 0 && x % 240 > 8 && y % 270 > 8;
        const int wave = static_cast<int>(40 * std::sin(x * 0.004) * std::cos(y * 0.006));
        const Color32 c = piece ? Color32{static_cast<std::uint8_t>(40 * (x / 240)), 90, 160, 255}
                                : Color32{static_cast<std::uint8_t>(std::clamp(60 + wave + grain(random), 0, 255)),
                                          static_cast<std::uint8_t>(std::clamp(50 + y / 12, 0, 255)),
                                          static_cast<std::uint8_t>(std::clamp(70 - wave, 0, 255)), 255};
        t->SetPixel(x, y, c);
      }
    return t;
  }();
  return *texture;
}

void BM_TextureEncodeToPNG(benchmark::State& state) {
  const Texture& texture = Frame();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> png = texture.EncodeToPNG();
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TextureEncodeToPNG)->Unit(benchmark::kMillisecond);

// libspng wants the top row first: a flipped copy, made outside the timing.
std::vector<Color32> TopDown(const Texture& texture) {
  std::vector<Color32> topDown(texture.Pixels().begin(), texture.Pixels().end());
  for (int top = 0, bottom = HEIGHT - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(topDown.begin() + top * WIDTH, topDown.begin() + (top + 1) * WIDTH,
                     topDown.begin() + bottom * WIDTH);
  return topDown;
}

// The anchor: libspng straight from a buffer of rows from the top, at its fastest compressing
// setting, into libspng's own buffer.
std::size_t BareSpngFastest(const std::vector<Color32>& topDown) {
  std::size_t bytes = 0;
  spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
  spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
  spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, 1);
  spng_set_option(ctx, SPNG_FILTER_CHOICE, SPNG_DISABLE_FILTERING);
  spng_ihdr ihdr{};
  ihdr.width = WIDTH;
  ihdr.height = HEIGHT;
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  spng_set_ihdr(ctx, &ihdr);
  spng_encode_image(ctx, topDown.data(), topDown.size() * sizeof(Color32), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
  int error = 0;
  void* png = spng_get_png_buffer(ctx, &bytes, &error);
  benchmark::DoNotOptimize(png);
  std::free(png);
  spng_ctx_free(ctx);
  return bytes;
}

void BM_BareSpngFastest(benchmark::State& state) {
  const std::vector<Color32> topDown = TopDown(Frame());
  std::size_t bytes = 0;
  for (auto _ : state) bytes = BareSpngFastest(topDown);
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BareSpngFastest)->Unit(benchmark::kMillisecond);

// The two one after the other in each iteration, so both see the same machine: the ratio
// counter is the writer's time over the bare call's (goal: within 1.2).
void BM_PngAgainstBareSpng(benchmark::State& state) {
  const Texture& texture = Frame();
  const std::vector<Color32> topDown = TopDown(texture);
  double writer = 0, bare = 0;
  for (auto _ : state) {
    const auto a = std::chrono::steady_clock::now();
    std::vector<std::uint8_t> png = texture.EncodeToPNG();
    benchmark::DoNotOptimize(png.data());
    const auto b = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(BareSpngFastest(topDown));
    const auto c = std::chrono::steady_clock::now();
    writer += std::chrono::duration<double>(b - a).count();
    bare += std::chrono::duration<double>(c - b).count();
    state.SetIterationTime(std::chrono::duration<double>(b - a).count());
  }
  state.counters["bare_ms"] = bare / static_cast<double>(state.iterations()) * 1e3;
  state.counters["ratio"] = bare > 0 ? writer / bare : 0;
}
BENCHMARK(BM_PngAgainstBareSpng)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace quillow

// The frame painter drawing every sprite afresh: each built-in scene composed at 1920 x 1080
// with its camera nudged a quarter pixel left and right on alternate frames, so no sprite lands
// where it was and nothing drawn before can be reused. Beside it, a memcpy of the frame's bytes
// timed between the same compositions (memcpy_ratio: compose time over memcpy time). Then the
// painter's row kernels one at a time on the pictures that cost most in those scenes: a small
// opaque picture stretched over the screen, a thin transparent ring turned, a tinted disc.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>

#include "app/DemoSceneCatalog.h"
#include "bench/CatalogSceneAtRest.h"
#include "platform/core/World.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/render/Camera.h"
#include "platform/render/Compositor.h"
#include "platform/render/FramePainter.h"

namespace {

using namespace quillow;
using Clock = std::chrono::steady_clock;

constexpr int WIDTH = bench::SCENE_WIDTH;
constexpr int HEIGHT = bench::SCENE_HEIGHT;

std::unique_ptr<HeadlessHost> SceneAtRest(const std::string& name) {
  return bench::CatalogSceneAtRest("quillow-painter-bench", name);
}

double Seconds(Clock::time_point begin, Clock::time_point end) {
  return std::chrono::duration<double>(end - begin).count();
}

void BM_ComposeMovingScene(benchmark::State& state, const std::string& name) {
  auto host = SceneAtRest(name);
  World& world = host->GetWorld();
  Compositor& compositor = world.Get<Compositor>();
  Camera* camera = Camera::Main(world);
  if (!camera) {
    state.SkipWithError("no camera");
    return;
  }
  // A quarter of a screen pixel in world units (the view is 2 * orthographicSize units high;
  // a perspective camera moves the same amount, which is as good for the purpose).
  const float quarterPixel = camera->orthographicSize * 2 / HEIGHT * 0.25f;
  Transform& eye = camera->GetTransform();
  const Vector3 home = eye.Position();
  compositor.Compose();
  const std::size_t bytes = compositor.Frame().Pixels().size_bytes();
  std::vector<unsigned char> from(bytes, 1), to(bytes, 0);
  double composeSeconds = 0, copySeconds = 0;
  bool right = false;
  for (auto _ : state) {
    right = !right;
    eye.SetPosition(home + Vector3(right ? quarterPixel : -quarterPixel, 0, 0));
    const auto a = Clock::now();
    compositor.Compose();
    benchmark::DoNotOptimize(compositor.Frame().Pixels().data());
    const auto b = Clock::now();
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    const auto c = Clock::now();
    composeSeconds += Seconds(a, b);
    copySeconds += Seconds(b, c);
    state.SetIterationTime(Seconds(a, b));
  }
  eye.SetPosition(home);
  state.counters["memcpy_us"] = copySeconds / static_cast<double>(state.iterations()) * 1e6;
  state.counters["memcpy_ratio"] = copySeconds > 0 ? composeSeconds / copySeconds : 0;
}
BENCHMARK_CAPTURE(BM_ComposeMovingScene, slide, std::string("slide"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_ComposeMovingScene, circle, std::string("circle"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_ComposeMovingScene, sigil, std::string("sigil"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Pictures like the scenes' own, made here so each kernel is measured alone.
std::shared_ptr<Texture> Picture(int width, int height, bool opaque, float ring) {
  auto texture = std::make_shared<Texture>(width, height, false, false);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const auto r = static_cast<std::uint8_t>(x * 255 / width), g = static_cast<std::uint8_t>(y * 255 / height);
      std::uint8_t a = 255;
      if (!opaque) {
        // A disc (ring = 0) or a ring of that relative thickness, with a soft edge of a texel.
        const double dx = (x + 0.5) / width * 2 - 1, dy = (y + 0.5) / height * 2 - 1;
        const double d = std::sqrt(dx * dx + dy * dy) * width / 2;
        const double outer = width / 2.0 - 1, inner = ring > 0 ? outer * (1 - ring) : -1;
        const double cover = std::clamp(std::min(outer - d, d - inner) + 0.5, 0.0, 1.0);
        a = static_cast<std::uint8_t>(std::lround(cover * 255));
      }
      texture->SetPixel(x, y, {r, g, 160, a});
    }
  texture->Apply();
  return texture;
}

// A quad of the given size centred on the frame, turned by degrees.
glm::mat3 Placement(float width, float height, float degrees) {
  const float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
  const glm::vec2 u(c * width, s * width), v(-s * height, c * height);
  const glm::vec2 origin = glm::vec2(WIDTH, HEIGHT) * 0.5f - (u + v) * 0.5f;
  return glm::mat3(glm::vec3(u, 0), glm::vec3(v, 0), glm::vec3(origin, 1));
}

void DrawOne(benchmark::State& state, const Texture& texture, const glm::mat3& placement, const Color& tint) {
  Texture frame(WIDTH, HEIGHT, false, true);
  FramePainter painter(frame);
  painter.Clear({40, 60, 80, 255});
  const Rect all{0, 0, static_cast<float>(texture.UploadedWidth()), static_cast<float>(texture.UploadedHeight())};
  for (auto _ : state) {
    painter.DrawQuad(placement, texture, all, tint, true);
    benchmark::DoNotOptimize(frame.Pixels().data());
  }
}

void BM_DrawStretchedBackdrop(benchmark::State& state) {
  const auto texture = Picture(480, 270, true, 0);
  DrawOne(state, *texture, Placement(WIDTH + 2, HEIGHT + 2, 0), Color(1, 1, 1, 1));
}
BENCHMARK(BM_DrawStretchedBackdrop)->Unit(benchmark::kMicrosecond);

void BM_DrawTurnedRing(benchmark::State& state) {
  const auto texture = Picture(360, 360, false, 0.08f);
  DrawOne(state, *texture, Placement(580, 580, 17), Color(1, 1, 1, 1));
}
BENCHMARK(BM_DrawTurnedRing)->Unit(benchmark::kMicrosecond);

void BM_DrawTintedDisc(benchmark::State& state) {
  const auto texture = Picture(128, 128, false, 0);
  DrawOne(state, *texture, Placement(200, 200, 0), Color(0.9f, 0.6f, 0.3f, 1));
}
BENCHMARK(BM_DrawTintedDisc)->Unit(benchmark::kMicrosecond);

void BM_DrawFadedPiece(benchmark::State& state) {
  const auto texture = Picture(160, 160, true, 0);
  DrawOne(state, *texture, Placement(160, 160, 0), Color(1, 1, 1, 0.2f));
}
BENCHMARK(BM_DrawFadedPiece)->Unit(benchmark::kMicrosecond);

}  // namespace

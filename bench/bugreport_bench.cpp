// The painter's costs on a 1920 x 1080 screen: the frame in which the mouse paints one segment of
// a width-40 brush into the 960 x 540 drawing (the whole frame, GUI included), and "Save": the
// merge of a drawing with a few strokes into the screenshot, uploads included, reported against a
// plain copy of the screenshot's pixels measured in the same run (goal: under 2x).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "game/bugreport/PaintOperations.h"
#include "game/bugreport/Painter.h"
#include "platform/core/World.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/input/InputManager.h"
#include "platform/render/Texture.h"

namespace quillow {
namespace {

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;

void BM_PaintFrameWidth40Segment(benchmark::State& state) {
  HeadlessHost host;
  World& world = host.GetWorld();
  Painter* painter = nullptr;
  world.RegisterScene("Paint", [&](World& w) {
    painter = &w.CreateObject("Painter").AddComponent<Painter>();
    painter->SetEnabled(false);
  });
  world.LoadSceneNow("Paint");
  host.StepFrame();
  painter->baseTex = std::make_shared<Texture>(WIDTH, HEIGHT, false, true);
  painter->SetEnabled(true);
  painter->BrushSettings().width = 40;
  InputManager& input = world.Get<InputManager>();
  // A press in the middle of the canvas, then back and forth: every frame paints a segment.
  const Vector2 a{900, 500}, b{1000, 560};
  input.SetMousePosition(a);
  input.SetMouseButton(0, true);
  host.StepFrame();
  bool toB = true;
  for (auto _ : state) {
    input.SetMousePosition(toB ? b : a);
    toB = !toB;
    host.StepFrame();
  }
  state.counters["drawing_uploads"] = static_cast<double>(painter->DrawingTexture()->ApplyCount());
}
BENCHMARK(BM_PaintFrameWidth40Segment)->Unit(benchmark::kMicrosecond);

// A mark as players make them: a ring around the problem and a line pointing at it (arg 0), or
// six thick strokes across the whole picture (arg 1, most rows painted).
Texture StrokedDrawing(bool heavy) {
  Texture drawing(WIDTH / 2, HEIGHT / 2, false, true);
  if (heavy) {
    for (int i = 0; i < 6; ++i) {
      const float y = 60.0f + 80.0f * static_cast<float>(i);
      PaintOperations::PaintLine({{100, y}, {860, y + 30}, 12, 50, Color::Red()}, drawing);
    }
    return drawing;
  }
  Vector2 last{560, 270};
  for (int i = 1; i <= 36; ++i) {
    const float a = static_cast<float>(i) * 2 * glm::pi<float>() / 36;
    const Vector2 p{480 + 80 * std::cos(a), 270 + 60 * std::sin(a)};
    PaintOperations::PaintLine({last, p, 4, 50, Color::Red()}, drawing);
    last = p;
  }
  PaintOperations::PaintLine({{300, 120}, {410, 220}, 4, 50, Color::Red()}, drawing);
  return drawing;
}

// The copy the merge is held against: the screenshot's pixels, once.
double MemcpyNanoseconds() {
  std::vector<Color32> from(static_cast<std::size_t>(WIDTH) * HEIGHT, Color32{1, 2, 3, 255});
  std::vector<Color32> to(from.size());
  double best = 1e18;
  for (int round = 0; round < 30; ++round) {
    const auto start = std::chrono::steady_clock::now();
    std::memcpy(to.data(), from.data(), from.size() * sizeof(Color32));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    best = std::min(best, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

void BM_MergeIntoScreenshot(benchmark::State& state) {
  World world;
  Texture base(WIDTH, HEIGHT, false, true);
  const Texture drawing = StrokedDrawing(state.range(0) == 1);
  double best = 1e18;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    PaintOperations::MergeTextures(base, drawing, 2);
    best = std::min(best, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
    benchmark::DoNotOptimize(base.Pixels().data());
  }
  const double memcpyNs = MemcpyNanoseconds();
  state.counters["memcpy_us"] = memcpyNs / 1000;
  state.counters["best_merge_us"] = best / 1000;
  state.counters["ratio_to_memcpy"] = best / memcpyNs;
}
BENCHMARK(BM_MergeIntoScreenshot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MemcpyScreenshot(benchmark::State& state) {
  std::vector<Color32> from(static_cast<std::size_t>(WIDTH) * HEIGHT, Color32{1, 2, 3, 255});
  std::vector<Color32> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(Color32));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyScreenshot)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillow

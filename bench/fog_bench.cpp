// The fog of war's frame: the manager's update (the 256 x 256 fog reset, the reveal ray, one disc
// of radius 2 units at 16 pixels a unit, the upload), beside a bare fill of a 256 x 256 RGBA32
// buffer. BM_FogFrameAgainstFill times both in the same loop and reports their ratio;
// BM_FogFrameWalking times the update while the disc moves every frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/DemoRoom.h"
#include "game/puzzles/buffer/effects/FogOfWarManager.h"
#include "game/rooms/FogDemoScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Color32.h"

namespace {

using namespace quillow;

std::unique_ptr<World> MakeVault() {
  return bench::MakeDemoRoom(
      "quillow-fog-bench", [](World& w) { FogDemoScene::Register(w); }, FogDemoScene::SCENE_NAME);
}

void BM_FogFrame(benchmark::State& state) {
  auto world = MakeVault();
  FogOfWarManager* fog = FogOfWarManager::Instance();
  for (auto _ : state) {
    fog->Update();
    benchmark::DoNotOptimize(fog->FogTexture()->UploadedPixels().data());
  }
}
BENCHMARK(BM_FogFrame);

// The fog's frame while the player walks: the revealer moved by a sixteenth of a unit (one fog
// pixel) every frame, back and forth, so every update restores the rows the last disc cleared,
// clears the new disc and uploads the changed rows (their alpha tiles worked out again).
void BM_FogFrameWalking(benchmark::State& state) {
  auto world = MakeVault();
  FogOfWarManager* fog = FogOfWarManager::Instance();
  GameObject* walker = world->Find("Wanderer");
  if (!fog || !walker) {
    state.SkipWithError("no fog or no walker in the vault");
    return;
  }
  Transform& place = walker->GetTransform();
  const Vector3 start = place.Position();
  int step = 0;
  for (auto _ : state) {
    const int along = step % 64 < 32 ? step % 32 : 32 - step % 32;
    place.SetPosition(start + Vector3{static_cast<float>(along) / 16.0f, 0, 0});
    ++step;
    fog->Update();
    benchmark::DoNotOptimize(fog->FogTexture()->UploadedPixels().data());
  }
}
BENCHMARK(BM_FogFrameWalking);

void BM_BareFill256(benchmark::State& state) {
  std::vector<Color32> pixels(256 * 256);
  for (auto _ : state) {
    std::fill(pixels.begin(), pixels.end(), Color32{10, 12, 23, 237});
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BareFill256);

void BM_FogFrameAgainstFill(benchmark::State& state) {
  auto world = MakeVault();
  FogOfWarManager* fog = FogOfWarManager::Instance();
  std::vector<Color32> pixels(256 * 256);
  double fogSeconds = 0, fillSeconds = 0;
  for (auto _ : state) {
    const auto a = std::chrono::steady_clock::now();
    fog->Update();
    benchmark::DoNotOptimize(fog->FogTexture()->UploadedPixels().data());
    const auto b = std::chrono::steady_clock::now();
    std::fill(pixels.begin(), pixels.end(), Color32{10, 12, 23, 237});
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
    const auto c = std::chrono::steady_clock::now();
    fogSeconds += std::chrono::duration<double>(b - a).count();
    fillSeconds += std::chrono::duration<double>(c - b).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["fog_us"] = fogSeconds / n * 1e6;
  state.counters["fill_us"] = fillSeconds / n * 1e6;
  state.counters["ratio"] = fillSeconds > 0 ? fogSeconds / fillSeconds : 0;
}
BENCHMARK(BM_FogFrameAgainstFill);

}  // namespace

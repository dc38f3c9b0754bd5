// Building the circle-puzzle room as the program builds it (the "circle" entry of the built-in
// scenes): the scene is loaded again and again into one world under the headless host, each
// load throwing the previous room away and building a fresh one with textures of its own. The
// room's pictures are painted once per process; painting them (what the first build of a process
// pays on top) is measured on its own.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/AppOptions.h"
#include "app/DemoSceneCatalog.h"
#include "game/puzzles/mechanical/circle/CirclePuzzlePictures.h"
#include "platform/core/World.h"
#include "platform/host/headless/HeadlessHost.h"

namespace {

using namespace quillow;

std::unique_ptr<HeadlessHost> CircleHost() {
  static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillow-circle-build-bench";
  app::AppOptions options;
  WorldConfig config = app::MakeWorldConfig(options, folder.string());
  config.device.rawDataPath = (folder / "raw").string();
  auto host = std::make_unique<HeadlessHost>(config);
  for (const auto& scene : app::DemoSceneCatalog())
    if (scene.name == "circle") host->GetWorld().RegisterScene(scene.name, scene.build);
  return host;
}

void BM_CircleSceneBuild(benchmark::State& state) {
  auto host = CircleHost();
  World& world = host->GetWorld();
  for (auto _ : state) {
    if (!world.LoadSceneNow("circle")) {
      state.SkipWithError("the circle scene did not load");
      break;
    }
  }
}
BENCHMARK(BM_CircleSceneBuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CirclePicturesPaint(benchmark::State& state) {
  for (auto _ : state) {
    CirclePuzzlePictures pictures = CirclePuzzlePictures::Paint();
    benchmark::DoNotOptimize(pictures.ring.pixels.data());
  }
}
BENCHMARK(BM_CirclePicturesPaint)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

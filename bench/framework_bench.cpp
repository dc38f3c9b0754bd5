// Cost of the adventure framework's own work: a frame of a busy room (hotspot under the cursor,
// menus, walking characters, a waiting action list), path-finding around obstacles, and writing
// a save.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {
namespace {

WorldConfig BenchConfig() {
  WorldConfig config;
  config.device.persistentDataPath = (std::filesystem::temp_directory_path() / "quillow-framework-bench").string();
  return config;
}

void BuildRoom(World& world, int hotspots) {
  Framework& fw = world.Get<Framework>();
  world.RegisterScene("Room", [hotspots](World& w) {
    for (int i = 0; i < hotspots; ++i) {
      auto& hotspot = w.CreateObject("Hotspot " + std::to_string(i)).AddComponent<Hotspot>();
      hotspot.screenArea = {static_cast<float>(i % 40) * 48, static_cast<float>(i / 40) * 48, 40, 40};
    }
    for (int i = 0; i < 10; ++i) {
      auto& walker = w.CreateObject("Walker").AddComponent<Character>();
      walker.isPlayer = i == 0;
    }
  });
  world.LoadSceneNow("Room");
  for (int i = 0; i < 12; ++i) fw.Menus().CreateMenu("Menu " + std::to_string(i)).TurnOn(false);
  auto waiting = std::make_shared<ActionListAsset>("Waiting");
  waiting->Add<ActionWait>(1e9f);
  fw.ActionLists().Run(waiting);
}

void BM_RoomFrame(benchmark::State& state) {
  World world(BenchConfig());
  BuildRoom(world, static_cast<int>(state.range(0)));
  Framework& fw = world.Get<Framework>();
  int frame = 0;
  for (auto _ : state) {
    // Keep the characters walking so their movement is part of every frame.
    if (frame++ % 60 == 0)
      for (Character* c : world.FindObjectsOfType<Character>()) c->MoveToPoint({static_cast<float>(frame % 7), 0, 3});
    world.Step(1.0f / 60);
  }
  benchmark::DoNotOptimize(fw.Hotspots().ActiveHotspot());
}
BENCHMARK(BM_RoomFrame)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_PathAroundObstacles(benchmark::State& state) {
  NavigationSystem nav;
  const auto count = static_cast<int>(state.range(0));
  // A staggered field of crates between start and target.
  for (int i = 0; i < count; ++i)
    nav.AddObstacle({static_cast<float>(i % 8) * 3 - 12 + static_cast<float>(i / 8 % 2) * 1.5f,
                     static_cast<float>(i / 8) * 3 + 2, 1.5f, 1});
  for (auto _ : state)
    benchmark::DoNotOptimize(nav.GetPointsArray({0.1f, 0, 0}, {0.3f, 0, static_cast<float>(count) / 8 * 3 + 4}));
}
BENCHMARK(BM_PathAroundObstacles)->Arg(8)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_SaveGame(benchmark::State& state) {
  World world(BenchConfig());
  BuildRoom(world, 200);
  Framework& fw = world.Get<Framework>();
  for (int i = 0; i < 100; ++i) fw.Variables().SetInt(i, i);
  for (auto _ : state) fw.Saves().SaveGame(1);
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillow

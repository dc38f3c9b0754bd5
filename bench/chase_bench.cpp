// One frame of the chase level with nine spawn-point shields and four hologhouls walking (the
// scene sends each one back and forth between its home and a point across the level, as scene
// scripting would), Daroraraz walking too: the per-frame cost of the shields, the hologhouls'
// choosing and light, the characters, the trigger contacts and the navigation's click check.
// Microseconds per frame; the goal is under 20.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>

#include "game/puzzles/buffer/chase/HologhoulMovement.h"
#include "game/rooms/ChaseDemoScene.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace {

using namespace quillow;

constexpr float FRAME_SECONDS = 1.0f / 60.0f;

std::unique_ptr<World> MakeLevel() {
  static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillow-chase-bench";
  WorldConfig config;
  config.device.persistentDataPath = folder.string();
  config.device.rawDataPath = (folder / "raw").string();
  auto world = std::make_unique<World>(config);
  ChaseDemoScene::Register(*world, {.shieldCount = 9, .hologhoulCount = 4});
  world->LoadSceneNow(ChaseDemoScene::SCENE_NAME);
  // Past the shields' first collider runs.
  for (int i = 0; i < 90; ++i) world->Step(FRAME_SECONDS);
  return world;
}

// Keeps every walker walking: one that stands gets sent to the other end of its beat.
class Patrols {
 public:
  explicit Patrols(World& world) {
    for (int i = 0; i < ChaseDemoScene::MAXHOLOGHOULS; ++i) {
      auto* ghoul = world.Find(ChaseDemoScene::HologhoulName(i))->GetComponent<HologhoulMovement>();
      const Vector3 home = ChaseDemoScene::HologhoulHome(i);
      beats_[static_cast<std::size_t>(i)] = {ghoul->hologhoul.Get(), home,
                                             home + Vector3(i % 2 == 0 ? 1.5f : -1.5f, 0, 1.0f)};
    }
    Character* she = world.Get<Framework>().Player();
    const Vector3 start = ChaseDemoScene::DarorarazStart();
    beats_.back() = {she, start, start + Vector3(2.5f, 0, 0)};
  }
  void Keep() {
    for (Beat& beat : beats_) {
      if (beat.walker->IsMovingAlongPath()) continue;
      beat.outward = !beat.outward;
      beat.walker->MoveToPoint(beat.outward ? beat.to : beat.from);
    }
  }

 private:
  struct Beat {
    Character* walker = nullptr;
    Vector3 from, to;
    bool outward = false;
  };
  std::array<Beat, ChaseDemoScene::MAXHOLOGHOULS + 1> beats_;
};

void BM_ChaseFrameWithNineShieldsAndFourHologhoulsMoving(benchmark::State& state) {
  auto world = MakeLevel();
  Patrols patrols(*world);
  patrols.Keep();
  world->Step(FRAME_SECONDS);
  double micros = 0;
  for (auto _ : state) {
    patrols.Keep();
    const auto begin = std::chrono::steady_clock::now();
    world->Step(FRAME_SECONDS);
    micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
  }
  state.counters["us_per_frame"] = micros / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ChaseFrameWithNineShieldsAndFourHologhoulsMoving);

}  // namespace

// Ray casts and trigger contacts at the sizes a busy room reaches, reported per collider.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace quillow;

// The folder is static, so every world made here in one run is given the same two paths.
std::unique_ptr<World> MakeWorld() {
  static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillow-physics-bench";
  WorldConfig config;
  config.device.persistentDataPath = folder.string();
  config.device.rawDataPath = (folder / "raw").string();
  return std::make_unique<World>(config);
}

// Colliders scattered over a field of the given width: half spheres, half turned boxes, a share
// of them triggers.
std::vector<Collider*> Scatter(World& world, int count, float width, float triggerShare, std::mt19937& random) {
  // Centred on zero: a width of 60 gives x and y from -30 to 30, the span the ray benchmarks also
  // aim over.
  std::uniform_real_distribution<float> across(-width / 2, width / 2);
  std::uniform_real_distribution<float> depth(0, 5);
  std::uniform_real_distribution<float> angle(0, 360);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<Collider*> colliders;
  for (int i = 0; i < count; ++i) {
    GameObject& o = world.CreateObject("Piece");
    // The braces matter: they fix the draws as x, y, then depth, where the order of plain function
    // arguments is unspecified. With a fixed seed, adding or reordering a draw changes every later
    // piece.
    o.GetTransform().SetPosition({across(random), across(random), depth(random)});
    Collider* c;
    if (i % 2 == 0) {
      auto& s = o.AddComponent<SphereCollider>();
      s.radius = 0.3f + unit(random) * 0.4f;
      c = &s;
    } else {
      o.GetTransform().SetEulerAngles({angle(random), angle(random), angle(random)});
      auto& b = o.AddComponent<BoxCollider>();
      b.size = {0.5f + unit(random), 0.5f + unit(random), 0.5f + unit(random)};
      c = &b;
    }
    // The share is a chance for each piece, not an exact count; a share of 0 makes none a trigger.
    c->isTrigger = unit(random) < triggerShare;
    colliders.push_back(c);
  }
  // The pointers do not own the colliders, so they must not outlive the world.
  return colliders;
}

void SetPerCollider(benchmark::State& state, int colliders) {
  // The rate flag gives colliders times iterations per second and the invert flag turns it over
  // into seconds per collider: 1000 colliders at 2 ms an iteration read as 2 us.
  state.counters["per_collider"] = benchmark::Counter(
      static_cast<double>(colliders), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RaycastNearest(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto world = MakeWorld();
  std::mt19937 random(7);
  // Seed, count and order of draws match BM_RaycastAll, so both meet the same colliders with the
  // same rays.
  Scatter(*world, count, 60, 0.3f, random);
  Physics& physics = world->Get<Physics>();
  std::uniform_real_distribution<float> across(-30, 30);
  std::vector<Ray> rays;
  // Rays start at z = -10 and run towards positive z, in front of the pieces, whose centres lie at
  // depths 0 to 5.
  for (int i = 0; i < 256; ++i) rays.push_back({{across(random), across(random), -10}, {0, 0, 1}});
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(physics.Raycast(rays[next++ % rays.size()]));
  }
  SetPerCollider(state, count);
}
BENCHMARK(BM_RaycastNearest)->Arg(1000);

void BM_RaycastAll(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto world = MakeWorld();
  std::mt19937 random(7);
  Scatter(*world, count, 60, 0.3f, random);
  Physics& physics = world->Get<Physics>();
  std::uniform_real_distribution<float> across(-30, 30);
  std::vector<Ray> rays;
  for (int i = 0; i < 256; ++i) rays.push_back({{across(random), across(random), -10}, {0, 0, 1}});
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(physics.RaycastAll(rays[next++ % rays.size()]));
  }
  SetPerCollider(state, count);
}
BENCHMARK(BM_RaycastAll)->Arg(1000);

// One frame with exactly one fixed step: the contact pass over every collider. Half of the
// colliders are triggers, packed so that each touches a few others.
void BM_TriggerStepStill(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto world = MakeWorld();
  std::mt19937 random(11);
  // The width grows with the square root of the count, keeping 2.25 square units per collider:
  // about 21 wide for 200, 47 for 1000.
  Scatter(*world, count, std::sqrt(static_cast<float>(count)) * 1.5f, 0.5f, random);
  const float step = world->Config().fixedDeltaTime;
  // An untimed first step takes the contacts that begin at once, leaving the timed steps with
  // pieces already at rest.
  world->Step(step);
  for (auto _ : state) world->Step(step);
  SetPerCollider(state, count);
}
BENCHMARK(BM_TriggerStepStill)->Arg(200)->Arg(1000);

// The same, with every collider moved between steps, so contacts begin and end and are reported.
void BM_TriggerStepMoving(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto world = MakeWorld();
  std::mt19937 random(11);
  const float width = std::sqrt(static_cast<float>(count)) * 1.5f;
  std::vector<Collider*> colliders = Scatter(*world, count, width, 0.5f, random);
  std::uniform_real_distribution<float> across(-width / 2, width / 2);
  std::vector<Vector3> places;
  // All places share z = 2, so moved pieces differ only in x and y.
  for (int i = 0; i < 4096; ++i) places.push_back({across(random), across(random), 2});
  const float step = world->Config().fixedDeltaTime;
  std::size_t next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The index carries on between steps: with 200 colliders the first step uses places 0 to 199,
    // the next 200 to 399. A count dividing 4096 would soon bring the same layouts round again.
    for (Collider* c : colliders) c->GetTransform().SetPosition(places[next++ % places.size()]);
    state.ResumeTiming();
    world->Step(step);
  }
  SetPerCollider(state, count);
}
BENCHMARK(BM_TriggerStepMoving)->Arg(200)->Arg(1000);

}  // namespace

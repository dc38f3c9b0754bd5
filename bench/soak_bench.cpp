// The soak: every built-in scene played headless again and again through its autoplay script
// (the scene built fresh each time, as a player going back into a room) for a million frames,
// watching the process from outside: its resident memory after the first 10 000 frames (when
// pools, caches and rings have their size) must stay flat within 1 MB, and its open files must
// not grow. A benchmark-style program, not a test: run it by hand, it takes minutes.
//
//   ./build/default/bench/soak_bench                          # every scene, 1 000 000 frames each
//   QUILLOW_SOAK_FRAMES=100000 ./build/default/bench/soak_bench --benchmark_filter=slide
//
// Counters per scene: frames, cycles (autoplay runs), rss_start_mb (at 10 000 frames),
// rss_growth_kb (the most it rose above that since), heap_growth_kb (heap bytes in use at the end
// against those at 10 000 frames: memory kept rather than a heap that only looks bigger),
// fd_growth (open files above those at 10 000 frames), us_per_frame, and flat (1 when both goals
// hold). Run one scene per process (--benchmark_filter) for its own figure: a later scene in the
// same process reuses the heap an earlier one left and may look flatter than it is.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/AutoplayDriver.h"
#include "app/DemoSceneCatalog.h"
#include "platform/core/World.h"
#include "platform/host/headless/HeadlessHost.h"

namespace quillow {
namespace {

constexpr long long BASELINE_FRAMES = 10000;

long long FramesWanted() {
  const char* text = std::getenv("QUILLOW_SOAK_FRAMES");
  const long long frames = text ? std::atoll(text) : 1000000;
  return std::max(frames, BASELINE_FRAMES + 1);
}

long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Bytes the program holds on the heap: growth here is memory kept, not a heap that only looks big.
long HeapKilobytes() { return static_cast<long>(mallinfo2().uordblks / 1024); }

long OpenFiles() {
  long count = 0;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator("/proc/self/fd", ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    ++count;
  return count;
}

void Soak(benchmark::State& state, const app::DemoScene* scene) {
  const long long wanted = FramesWanted();
  for (auto _ : state) {
    const auto data =
        std::filesystem::temp_directory_path() / ("quillow-soak-" + scene->name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    WorldConfig config;
    config.device.persistentDataPath = data.string();
    config.device.screenWidth = 1280;
    config.device.screenHeight = 720;
    // As autoplay runs: background work settles each frame, so every run goes the same way.
    config.settleBackgroundJobsEachFrame = true;
    long long cycles = 0;
    long rssStart = 0, rssMost = 0, filesStart = 0, filesMost = 0, heapStart = 0, heapLast = 0;
    double seconds = 0;
    {
      HeadlessHost host(config);
      World& world = host.GetWorld();
      world.RegisterScene(scene->name, scene->build);
      app::AutoplayDriver driver(host);
      const auto start = std::chrono::steady_clock::now();
      auto sample = [&] {
        if (rssStart == 0) {
          if (world.Clock().FrameCount() < BASELINE_FRAMES) return;
          rssStart = rssMost = ResidentKilobytes();
          filesStart = filesMost = OpenFiles();
          heapStart = heapLast = HeapKilobytes();
          return;
        }
        rssMost = std::max(rssMost, ResidentKilobytes());
        heapLast = HeapKilobytes();
        filesMost = std::max(filesMost, OpenFiles());
      };
      while (world.Clock().FrameCount() < wanted) {
        const long long before = world.Clock().FrameCount();
        world.LoadSceneNow(scene->name);
        host.StepFrames(1);
        try {
          scene->autoplay(driver);
        } catch (const std::exception&) {
          // A script that gives up still played frames; the soak goes on.
        }
        host.StepFrames(90);
        // A script that ends at once (its scene already solved in this data folder) still plays.
        if (world.Clock().FrameCount() - before < 600) host.StepFrames(600);
        ++cycles;
        sample();
      }
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      state.counters["frames"] = static_cast<double>(world.Clock().FrameCount());
      // The engine log keeps a bounded history (100 000 lines): part of what the heap holds.
      double logBytes = 0;
      for (const auto& entry : world.Log().Entries())
        logBytes += static_cast<double>(sizeof(entry) + entry.message.capacity() + entry.stackTrace.capacity());
      state.counters["log_lines"] = static_cast<double>(world.Log().Entries().size());
      state.counters["log_kb"] = logBytes / 1024;
      state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(world.Clock().FrameCount());
    }
    std::filesystem::remove_all(data);
    state.counters["cycles"] = static_cast<double>(cycles);
    state.counters["rss_start_mb"] = static_cast<double>(rssStart) / 1024;
    state.counters["rss_growth_kb"] = static_cast<double>(rssMost - rssStart);
    state.counters["fd_growth"] = static_cast<double>(filesMost - filesStart);
    state.counters["heap_growth_kb"] = static_cast<double>(heapLast - heapStart);
    state.counters["flat"] = rssMost - rssStart <= 1024 && filesMost <= filesStart ? 1 : 0;
  }
}

const bool registered = [] {
  for (const auto& scene : app::DemoSceneCatalog())
    benchmark::RegisterBenchmark(("BM_Soak/" + scene.name).c_str(), Soak, &scene)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
  return true;
}();

}  // namespace
}  // namespace quillow

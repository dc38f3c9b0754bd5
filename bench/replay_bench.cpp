// What recording costs a frame. Goals: under 1 µs per frame of a puzzle scene, under 100 bytes
// per idle frame.
//
// The recorder's work is the input-phase hook; it is measured as the difference between the same
// frame with and without a recorder, in the same run: first on a world holding only the input
// manager (so the frame's own cost is small and the difference stands out), then on the slide
// puzzle scene under clicks. "bytes_per_frame" is what the recording holds per frame;
// "allocations_per_frame" counts heap allocations in the measured frames (this program replaces
// operator new to count them), so the recorder's share shows against the frame without it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "bench/AllocationCounter.h"
#include "game/puzzles/mechanical/slide/SlidePuzzleController.h"
#include "game/rooms/SlidePuzzleDemoScene.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/input/InputManager.h"
#include "platform/replay/InputRecorder.h"

namespace {

using namespace quillow;
using quillow::bench::allocations;

WorldConfig BenchConfig() {
  static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillow-replay-bench";
  WorldConfig config;
  config.device.persistentDataPath = folder.string();
  config.device.rawDataPath = (folder / "raw").string();
  return config;
}

// Input as a puzzle gets it: the pointer drags across the board with the button held, lets go,
// then rests for a while. Frame i of a 120-frame cycle.
void PuzzleInput(InputManager& input, std::int64_t i) {
  const std::int64_t phase = i % 120;
  if (phase < 40) {
    input.SetMousePosition({200.0f + static_cast<float>(phase) * 7.5f, 300.0f + static_cast<float>(phase)});
    input.SetMouseButton(0, phase < 38);
  }
}

enum Mode { WITHOUT_RECORDER, RECORDED };

void BM_InputFrame(benchmark::State& state) {
  const bool idle = state.range(1) != 0;
  HeadlessHost host(BenchConfig());
  World& world = host.GetWorld();
  InputManager& input = world.Get<InputManager>();
  InputRecorder* recorder = state.range(0) == RECORDED ? &world.Get<InputRecorder>() : nullptr;
  world.RegisterScene("Empty", [](World&) {});
  world.LoadSceneNow("Empty");
  // Past the first chunks, so the ring is in its steady state.
  for (std::int64_t i = 0; i < 3 * InputRecorder::CHUNK_FRAMES; ++i) {
    if (!idle) PuzzleInput(input, i);
    host.StepFrame();
  }
  std::int64_t i = 0;
  const long allocationsBefore = allocations.load(std::memory_order_relaxed);
  for (auto _ : state) {
    if (!idle) PuzzleInput(input, i++);
    host.StepFrame();
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations.load(std::memory_order_relaxed) - allocationsBefore) /
      static_cast<double>(state.iterations());
  if (recorder) {
    const RecordedRun run = recorder->SceneRecording();
    // The ring may have dropped a chunk meanwhile: measure over what is kept.
    const double frames = static_cast<double>(run.frameCount);
    state.counters["bytes_per_frame"] = frames > 0 ? static_cast<double>(run.frames.size()) / frames : 0;
  }
}
BENCHMARK(BM_InputFrame)
    ->ArgNames({"recorded", "idle"})
    ->Args({WITHOUT_RECORDER, 0})
    ->Args({RECORDED, 0})
    ->Args({WITHOUT_RECORDER, 1})
    ->Args({RECORDED, 1});

void BM_SlidePuzzleFrame(benchmark::State& state) {
  HeadlessHost host(BenchConfig());
  World& world = host.GetWorld();
  InputRecorder* recorder = state.range(0) == RECORDED ? &world.Get<InputRecorder>() : nullptr;
  SlidePuzzleDemoScene::Register(world);
  world.LoadSceneNow(SlidePuzzleDemoScene::SCENE_NAME);
  SlidePuzzleController& board = *SlidePuzzleDemoScene::FindController(world);
  InputManager& input = world.Get<InputManager>();
  // One piece shuttles between the two right-hand cells of the bottom row, clicked every 30 frames.
  std::int64_t i = 0;
  auto clickNow = [&] {
    const std::int64_t phase = i++ % 30;
    if (phase == 0) {
      const auto& row = board.PiecesGrid[2].horizontalGridObj;
      const int column = row[3].gameObj ? 3 : 2;
      input.SetMousePosition(SlidePuzzleDemoScene::CellScreenPoint(world, board, 2, column));
      input.SetMouseButton(0, true);
    } else if (phase == 1) {
      input.SetMouseButton(0, false);
    }
  };
  for (int warm = 0; warm < 120; ++warm) {
    clickNow();
    host.StepFrame();
  }
  const long allocationsBefore = allocations.load(std::memory_order_relaxed);
  for (auto _ : state) {
    clickNow();
    host.StepFrame();
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations.load(std::memory_order_relaxed) - allocationsBefore) /
      static_cast<double>(state.iterations());
  if (recorder) {
    const RecordedRun run = recorder->SceneRecording();
    state.counters["bytes_per_frame"] =
        run.frameCount > 0 ? static_cast<double>(run.frames.size()) / static_cast<double>(run.frameCount) : 0;
  }
}
BENCHMARK(BM_SlidePuzzleFrame)->ArgName("recorded")->Arg(WITHOUT_RECORDER)->Arg(RECORDED);

}  // namespace

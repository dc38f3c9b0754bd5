// Window play of each built-in scene at 1920 x 1080, as `quillow play` shows it: the SDL2 window
// host runs the scene for a few seconds in real time (frame, compose, upload, present) and the
// frame-to-frame times are taken from the world's end of frame. Goal: 60 frames per second, and
// from the first frame on no frame whose step plus compose passes 16.7 ms (over_16_7ms, with the
// slowest such frame and its number). Needs a display: run it under Xvfb
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/default/bench/window_play_bench
// Without one (or without the window host) it reports an error and measures nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/DemoSceneCatalog.h"
#include "platform/core/World.h"
#ifdef QUILLOW_HAVE_WINDOW
#include "platform/host/window/WindowHost.h"
#endif

namespace {

using namespace quillow;

constexpr double SECONDS = 3.0;

void BM_WindowPlay(benchmark::State& state, const std::string& name) {
#ifndef QUILLOW_HAVE_WINDOW
  state.SkipWithError("this build has no window host");
  return;
#else
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  for (auto _ : state) {
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillow-window-bench";
    app::AppOptions options;
    options.screenWidth = 1920;
    options.screenHeight = 1080;
    World world(app::MakeWorldConfig(options, folder.string()));
    for (const auto& scene : app::DemoSceneCatalog())
      if (scene.name == name) world.RegisterScene(scene.name, scene.build);
    WindowHostOptions windowOptions;
    windowOptions.windowWidth = 1920;
    windowOptions.windowHeight = 1080;
    windowOptions.seconds = SECONDS;
    WindowHost host(world, windowOptions);
    if (!host.Open()) {
      state.SkipWithError(host.Error().c_str());
      return;
    }
    world.LoadSceneNow(name);
    // Frame to frame, and two parts of it: the world's step up to the end of its GUI phase (game
    // logic, tweens, GUI), and its render phase (composing the frame). The rest is the host's:
    // copying the frame into the window's texture and presenting it.
    std::vector<double> frames, steps, renders;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto stepBegin = last, renderBegin = last;
    const auto ms = [](Clock::time_point a, Clock::time_point b) {
      return std::chrono::duration<double, std::milli>(b - a).count();
    };
    world.AddFrameHook(FramePhase::Input, [&] { stepBegin = Clock::now(); });
    // Added after the GUI's own hook, so it runs when the GUI phase is over.
    world.AddFrameHook(FramePhase::Gui, [&] { renderBegin = Clock::now(); });
    world.AddFrameHook(FramePhase::FrameEnd, [&] {
      const auto now = Clock::now();
      frames.push_back(ms(last, now));
      steps.push_back(ms(stepBegin, renderBegin));
      renders.push_back(ms(renderBegin, now));
      last = now;
    });
    host.Run();
    // The goal holds from the first frame on: step plus compose under 16.7 ms in every frame.
    int over = 0, worstFrame = -1;
    double worst = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const double work = steps[i] + renders[i];
      if (work > 1000.0 / 60) ++over;
      if (work > worst) worst = work, worstFrame = static_cast<int>(i);
    }
    state.counters["over_16_7ms"] = over;
    state.counters["work_ms_max"] = worst;
    state.counters["work_max_frame"] = worstFrame;
    state.counters["frames"] = static_cast<double>(steps.size());
    if (!steps.empty()) {
      state.counters["first_step_ms"] = steps.front();
      state.counters["first_render_ms"] = renders.front();
    }
    // The figures below leave out the first second (the scene's first uploads and fades in).
    for (auto* list : {&frames, &steps, &renders})
      if (list->size() > 60) list->erase(list->begin(), list->begin() + 60);
    if (frames.empty()) continue;
    double total = 0;
    for (double f : frames) total += f;
    state.counters["fps"] = 1000.0 * static_cast<double>(frames.size()) / total;
    for (auto* list : {&frames, &steps, &renders}) std::sort(list->begin(), list->end());
    state.counters["frame_ms_median"] = frames[frames.size() / 2];
    state.counters["frame_ms_p95"] = frames[frames.size() * 95 / 100];
    state.counters["step_ms_median"] = steps[steps.size() / 2];
    state.counters["render_ms_median"] = renders[renders.size() / 2];
  }
#endif
}

// Every scene the program has, in the catalog's order (BM_WindowPlay/slide, /circle, ...).
const int registered = [] {
  for (const auto& scene : app::DemoSceneCatalog()) {
    const std::string name = scene.name;
    benchmark::RegisterBenchmark(("BM_WindowPlay/" + name).c_str(),
                                 [name](benchmark::State& state) { BM_WindowPlay(state, name); })
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
  }
  return 0;
}();

}  // namespace

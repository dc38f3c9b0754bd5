#include "app/AutoplayRunner.h"

#include <filesystem>
#include <fmt/format.h>

#include "platform/host/headless/HeadlessHost.h"
#include "platform/render/Compositor.h"
#include "platform/replay/InputRecorder.h"
#include "platform/replay/RecordingFile.h"
#include "platform/replay/WorldDigest.h"

namespace quillow::app {

AutoplayRunner::AutoplayRunner(const std::vector<DemoScene>& catalog, const AppOptions& options, std::string dataFolder)
    : catalog_(catalog),
      options_(options),
      dataFolder_(std::move(dataFolder)),
      recording_{RecordingFile::BUILD_VERSION, {}},
      digest_(WorldDigest::START) {}

bool AutoplayRunner::AllSolved() const {
  for (const auto& r : results_)
    if (!r.solved) return false;
  return !results_.empty();
}

bool AutoplayRunner::Run(const std::vector<std::string>& names, std::ostream& out) {
  std::vector<const DemoScene*> chosen;
  if (names.empty()) {
    for (const auto& s : catalog_) chosen.push_back(&s);
  } else {
    for (const auto& n : names) {
      const DemoScene* found = nullptr;
      for (const auto& s : catalog_)
        if (s.name == n) found = &s;
      if (!found) {
        out << "quillow: no scene named '" << n << "' (see quillow scenes)\n";
        return false;
      }
      chosen.push_back(found);
    }
  }
  for (const DemoScene* scene : chosen) {
    results_.push_back(Play(*scene, out));
    const SceneResult& r = results_.back();
    out << fmt::format("{:<8} {:<10} {:>6} frames {:>8.2f} s\n", r.name, r.solved ? "solved" : "NOT SOLVED", r.frames,
                       r.gameSeconds);
    out.flush();
  }
  return true;
}

void AutoplayRunner::Snapshot(World& world, const std::string& name, const char* when, std::ostream& out) {
  if (options_.snapshotsDir.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(options_.snapshotsDir, ec);
  const auto path = std::filesystem::path(options_.snapshotsDir) / (name + "-" + when + ".png");
  Compositor& compositor = world.Get<Compositor>();
  compositor.Compose();
  if (!compositor.WriteFramePng(path)) out << "quillow: could not write " << path.string() << "\n";
}

SceneResult AutoplayRunner::Play(const DemoScene& scene, std::ostream& out) {
  // Every scene is a fresh run on the same data folder, as if the game were started again.
  HeadlessHost host(MakeWorldConfig(options_, dataFolder_));
  World& world = host.GetWorld();
  const bool recording = !options_.record.empty();
  if (recording) world.Get<InputRecorder>().StartRun(scene.name);
  world.RegisterScene(scene.name, scene.build);
  world.LoadSceneNow(scene.name);
  host.StepFrames(1);
  Snapshot(world, scene.name, "start", out);
  AutoplayDriver driver(host);
  driver.onSnapshot = [&](const std::string& label) { Snapshot(world, scene.name, label.c_str(), out); };
  bool solved = false;
  try {
    solved = scene.autoplay(driver);
  } catch (const std::exception& e) {
    out << "quillow: autoplay of " << scene.name << " failed: " << e.what() << "\n";
  }
  // Let the solved sequence finish (fades, saving) before the closing picture.
  host.StepSeconds(1.5);
  Snapshot(world, scene.name, "end", out);
  if (recording) {
    recording_.runs.push_back(world.Get<InputRecorder>().FinishRun());
    digest_ = WorldDigest::Combine(digest_, WorldDigest::Of(world));
  }
  return {scene.name, solved, world.Clock().FrameCount(), world.Clock().Time()};
}

}  // namespace quillow::app

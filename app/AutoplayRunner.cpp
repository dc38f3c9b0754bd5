#include "app/AutoplayRunner.h"

#include <fmt/format.h>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/AudioFileOutput.h"
#include "platform/core/EngineLog.h"
#include "platform/framework/Framework.h"
#include "platform/framework/GameStateDigest.h"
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
      digest_(WorldDigest::START),
      gameState_(WorldDigest::START) {}

// With no results this is false, so a runner that has played nothing does not pass as solved.
bool AutoplayRunner::AllSolved() const {
  for (const auto& r : results_)
    if (!r.solved) return false;
  return !results_.empty();
}

std::optional<std::string> AutoplayRunner::UnknownScene(const std::vector<DemoScene>& catalog,
                                                        const std::vector<std::string>& names) {
  for (const auto& n : names) {
    bool found = false;
    for (const auto& s : catalog) found = found || s.name == n;
    if (!found) return n;
  }
  return std::nullopt;
}

bool AutoplayRunner::Run(const std::vector<std::string>& names, std::ostream& out, std::ostream& err) {
  if (const auto unknown = UnknownScene(catalog_, names)) {
    err << "quillow: no scene named '" << *unknown << "' (see quillow scenes)\n";
    return false;
  }
#if defined(__GLIBC__)
  // Headless, a frame (8 MB at 1920 x 1080) is drawn only now and then and let go again (a
  // screenshot takes it, a save's picture is made from it). Left to itself, the allocator raises
  // its mmap threshold at the first such free and keeps the later ones in its heap, where a freed
  // frame stays resident; with a fixed threshold every block of a megabyte or more goes back.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  std::vector<const DemoScene*> chosen;
  for (const auto& s : catalog_)
    if (names.empty()) chosen.push_back(&s);
  for (const auto& n : names)
    for (const auto& s : catalog_)
      if (s.name == n) chosen.push_back(&s);
  for (const DemoScene* scene : chosen) {
    results_.push_back(Play(*scene, err));
    const SceneResult& r = results_.back();
    out << fmt::format("{:<12} {:<10} {:>6} frames {:>8.2f} s\n", r.name, r.solved ? "solved" : "NOT SOLVED", r.frames,
                       r.gameSeconds);
    out.flush();
    if (!r.failure.empty()) err << "quillow: " << r.name << " is not solved: " << r.failure << "\n";
  }
  return true;
}

void AutoplayRunner::Snapshot(World& world, const std::string& name, const char* when, std::ostream& err) {
  if (options_.snapshotsDir.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(options_.snapshotsDir, ec);
  const auto path = std::filesystem::path(options_.snapshotsDir) / (name + "-" + when + ".png");
  Compositor& compositor = world.Get<Compositor>();
  compositor.Compose();
  if (!compositor.WriteFramePng(path)) {
    err << "quillow: could not write " << path.string() << "\n";
    ++snapshotFailures_;
  }
}

SceneResult AutoplayRunner::Play(const DemoScene& scene, std::ostream& err) {
  // Every scene is a fresh run on the same data folder, as if the game were started again.
  WorldConfig config = MakeWorldConfig(options_, dataFolder_);
  config.settleBackgroundJobsEachFrame = true;
  HeadlessHost host(config);
  World& world = host.GetWorld();
  // Headless, a frame is drawn only now and then (a snapshot, a screenshot, a save's picture):
  // kept draws would save nothing there, and their scratch frame and samples would be most of
  // the run's memory. The frames are the same either way.
  world.Get<Compositor>().SetKeepsDraws(false);
  const bool recording = !options_.record.empty();
  if (recording) world.Get<InputRecorder>().StartRun(scene.name);
  if (audio_) audio_->Attach(world);
  // A solved list whose save fails has not solved the scene: the progress would be lost. The
  // framework logs the reason just before it reports the failed save.
  Framework& framework = world.Get<Framework>();
  std::string lastProblem;
  std::string saveFailure;
  const Subscription problems = framework.Log().LogMessageReceived.Subscribe(
      [&lastProblem](const std::string& message, const std::string&, LogType type) {
        if (type != LogType::Log) lastProblem = message;
      });
  const Subscription saves = framework.Events().FinishSaving.Subscribe([&](int saveID, bool written) {
    if (written || !saveFailure.empty()) return;
    saveFailure = "its save to slot " + std::to_string(saveID) + " failed" +
                  (lastProblem.empty() ? std::string() : " (" + lastProblem + ")");
  });
  world.RegisterScene(scene.name, scene.build);
  world.LoadSceneNow(scene.name);
  host.StepFrames(1);
  Snapshot(world, scene.name, "start", err);
  AutoplayDriver driver(host);
  driver.onSnapshot = [&](const std::string& label) { Snapshot(world, scene.name, label.c_str(), err); };
  bool solved = false;
  try {
    solved = scene.autoplay(driver);
  } catch (const std::exception& e) {
    err << "quillow: autoplay of " << scene.name << " failed: " << e.what() << "\n";
  }
  // Let the solved sequence finish (fades, saving) before the closing picture.
  host.StepSeconds(1.5);
  Snapshot(world, scene.name, "end", err);
  if (recording) {
    recording_.runs.push_back(world.Get<InputRecorder>().FinishRun());
    digest_ = WorldDigest::Combine(digest_, WorldDigest::Of(world));
    gameState_ = WorldDigest::Combine(gameState_, GameStateDigest::Of(framework));
  }
  if (!saveFailure.empty()) solved = false;
  // No player can touch a point off the screen: a script that needed one has not solved it.
  std::string failure = saveFailure;
  if (!driver.Failure().empty()) {
    solved = false;
    failure = "it needed " + driver.Failure();
  }
  return {scene.name, solved, solved ? std::string() : failure, world.Clock().FrameCount(), world.Clock().Time()};
}

}  // namespace quillow::app

/*
 * Plays a recording back without a window and prints digests that can be compared with those of
 * the recorded run. The file is loaded and all its scene names are resolved before any folder is
 * made. Each run then gets its own world and numbered folder, is stepped frame by frame, and is
 * folded into two running digests. The frame limit and the digests carry over from one run to the
 * next, so the runs must be played in their recorded order.
 */
#include "app/ReplayCommand.h"

#include <fmt/format.h>
#include <cstdlib>
#include <filesystem>

#include "app/AudioFileOutput.h"
#include "app/DemoSceneCatalog.h"
#include "app/GamepadAttach.h"
#include "app/TemporaryDataFolder.h"
#include "platform/framework/Framework.h"
#include "platform/framework/GameStateDigest.h"
#include "platform/render/Compositor.h"
#include "platform/replay/RecordingFile.h"
#include "platform/replay/RunReplay.h"
#include "platform/replay/WorldDigest.h"

namespace quillow::app {

namespace {

// False (said on err) when the snapshot was asked for and could not be written.
bool Snapshot(World& world, const AppOptions& options, const std::string& name, std::ostream& err) {
  // Not being asked for a snapshot counts as success, so callers can count each false as a
  // failure.
  if (options.snapshotsDir.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(options.snapshotsDir, ec);
  const auto path = std::filesystem::path(options.snapshotsDir) / (name + ".png");
  if (world.Get<Compositor>().WriteFramePng(path)) return true;
  err << "quillow: could not write " << path.string() << "\n";
  return false;
}

}  // namespace

int ReplayRecording(const AppOptions& options, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto recording = RecordingFile::Load(options.replayFile, error);
  if (!recording) {
    err << "quillow: cannot replay " << options.replayFile << ": " << error << "\n";
    return 1;
  }
  // Every scene first: a recording this build cannot play makes no folder.
  std::vector<const DemoScene*> scenes;
  // Adds one entry per run, in the same order, so scenes[i] belongs to runs[i] in the loop below.
  // The pointers stay valid because the catalogue is a static vector.
  for (const RecordedRun& run : recording->runs) {
    const DemoScene* scene = nullptr;
    for (const auto& s : DemoSceneCatalog())
      if (s.name == run.scene) scene = &s;
    if (!scene) {
      err << "quillow: the recording plays scene '" << run.scene << "', which this build does not have\n";
      return 1;
    }
    scenes.push_back(scene);
  }
  AudioFileOutput audio(options);
  if (!audio.Open(err)) return 2;
  // A replay writes the recorded saves back: never into the player's own folder, and into a
  // folder of its own that goes when the replay ends (unless --keep-data).
  const TemporaryDataFolder temporary("quillow-replay", options.keepData);
  const std::filesystem::path folder = temporary.Path();
  if (folder.empty()) {
    err << "quillow: no temporary folder for the replay\n";
    return 1;
  }
  out << fmt::format("recording: {} ({}, {} run{})\n", options.replayFile, recording->buildVersion,
                     recording->runs.size(), recording->runs.size() == 1 ? "" : "s");
  if (recording->buildVersion != RecordingFile::BUILD_VERSION)
    out << "note: recorded by " << recording->buildVersion << ", replayed by " << RecordingFile::BUILD_VERSION
        << "; the game may have changed since\n";
  out << "data folder: " << folder.string()
      << (options.keepData ? " (kept)" : " (removed at the end: --keep-data keeps it)") << "\n";

  std::uint64_t digest = WorldDigest::START;
  std::uint64_t gameState = WorldDigest::START;
  int snapshotFailures = 0;
  // The limit covers the whole recording, not each run: with until at 100 and runs of 60 and 80
  // frames, the first plays in full, the second stops after 40 and a third would not start. Zero
  // or less means no limit.
  std::int64_t framesLeft = options.until > 0 ? options.until : INT64_MAX;
  for (std::size_t i = 0; i < recording->runs.size() && framesLeft > 0; ++i) {
    const RecordedRun& run = recording->runs[i];
    const DemoScene* scene = scenes[i];
    if (run.framesLeftOut > 0)
      out << fmt::format(
          "note: {} kept only its last {} frames ({} left out before them), so its start may "
          "differ from what the player saw\n",
          run.scene, run.frameCount, run.framesLeftOut);
    // Folders are numbered from 1 by position, so two runs of the same scene do not share one.
    RunReplay replay(run, folder / fmt::format("run-{}", i + 1), options.log);
    if (!replay.Error().empty()) {
      err << "quillow: " << replay.Error() << "\n";
      return 1;
    }
    World& world = replay.GetWorld();
    audio.Attach(world);
    // Set before the scene loads, so the hook is in place for the first frame. world belongs to
    // replay, which lives to the end of this iteration.
    replay.onJoystickConnected = [&world](int, const std::string&) { AttachStandardGamepad(world); };
    replay.LoadScene(scene->build);
    // framesLeft is tested first, so StepFrame does not play a frame beyond the limit.
    while (framesLeft > 0 && replay.StepFrame()) {
      --framesLeft;
      // The start picture is taken once the first frame has been played; a run with no frames gets
      // only the end one.
      if (replay.FramesPlayed() == 1 && !Snapshot(world, options, run.scene + "-start", err)) ++snapshotFailures;
    }
    if (!Snapshot(world, options, run.scene + "-end", err)) ++snapshotFailures;
    const std::uint64_t runDigest = WorldDigest::Of(world);
    digest = WorldDigest::Combine(digest, runDigest);
    gameState = WorldDigest::Combine(gameState, GameStateDigest::Of(world.Get<Framework>()));
    out << fmt::format("{:<8} {:>6} frames {:>8.2f} s  {}\n", run.scene, replay.FramesPlayed(), world.Clock().Time(),
                       WorldDigest::Hex(runDigest));
  }
  if (!options.snapshotsDir.empty() && snapshotFailures == 0) out << "snapshots: " << options.snapshotsDir << "\n";
  if (!audio.Finish(out, err)) return 1;
  out << "game state: " << WorldDigest::Hex(gameState) << "\n";
  out << "digest: " << WorldDigest::Hex(digest) << "\n";
  if (snapshotFailures > 0) {
    err << "quillow: " << snapshotFailures << " snapshot(s) could not be written to " << options.snapshotsDir << "\n";
    return 1;
  }
  return 0;
}

}  // namespace quillow::app

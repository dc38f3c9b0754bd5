/*
 * Turns a command line into one command and an exit code. RunQuillow parses first, answers help,
 * version and the scene list at once, then checks scene names and output paths before anything
 * long starts; names come first because the path checks may create folders. Autoplay picks a data
 * folder, opens the audio, runs the scenes and saves the recording, printing the digests only once
 * it is saved. Code 2 marks a refused request, 1 a run that failed or left something unsolved or
 * unwritten.
 */
#include "app/QuillowProgram.h"

#include <fmt/format.h>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/AchievementsCommand.h"
#include "app/AppOptions.h"
#include "app/AudioFileOutput.h"
#include "app/AutoplayRunner.h"
#include "app/DemoSceneCatalog.h"
#include "app/OutputPaths.h"
#include "app/ReplayCommand.h"
#include "app/ServeCommand.h"
#include "app/TemporaryDataFolder.h"
#include "platform/core/BuildVersion.h"
#include "platform/device/DataFolders.h"
#include "platform/replay/RecordingFile.h"
#include "platform/replay/WorldDigest.h"

#ifdef QUILLOW_HAVE_WINDOW
#include "app/WindowPlay.h"
#endif

namespace quillow::app {

namespace {

// The paths the run will write to, checked before it starts; the refusal, or "".
std::string WhyOutputsRefused(const AppOptions& options) {
  // The option wins over the environment, as the variable is read only when the option is empty;
  // dataDirName remembers which of the two to name in the refusal.
  std::string dataDir = options.dataDir;
  std::string dataDirName = "--data-dir";
  if (dataDir.empty() && std::getenv("QUILLOW_DATA_DIR")) {
    dataDir = std::getenv("QUILLOW_DATA_DIR");
    dataDirName = "$QUILLOW_DATA_DIR";
  }
  // This check comes first and creates nothing, while the ones below may make folders.
  if (std::string why = dataDir.empty() ? "" : OutputPaths::WhyNotDataFolder(dataDir); !why.empty())
    return "cannot keep the data in " + dataDirName + " " + dataDir + " (" + why + ")";
  // An empty option means the output was not asked for, so it passes unchecked. For a path such as
  // out/run.rec the check makes the folder out if needed.
  if (std::string why = options.record.empty() ? "" : OutputPaths::WhyNotWritableFile(options.record); !why.empty())
    return "cannot write the recording " + options.record + " (" + why + ")";
  if (std::string why = options.screenshot.empty() ? "" : OutputPaths::WhyNotWritableFile(options.screenshot);
      !why.empty())
    return "cannot write the screenshot " + options.screenshot + " (" + why + ")";
  if (std::string why = options.audio.empty() ? "" : OutputPaths::WhyNotWritableFile(options.audio); !why.empty())
    return "cannot write the audio file " + options.audio + " (" + why + ")";
  if (std::string why = options.snapshotsDir.empty() ? "" : OutputPaths::WhyNotWritableFolder(options.snapshotsDir);
      !why.empty())
    return "cannot write snapshots to " + options.snapshotsDir + " (" + why + ")";
  return "";
}

int ListScenes(std::ostream& out) {
  for (const auto& s : DemoSceneCatalog()) out << fmt::format("{:<12} {}\n", s.name, s.summary);
  return 0;
}

int Autoplay(const AppOptions& options, std::ostream& out, std::ostream& err) {
  // The variable counts as soon as it is set; with either source the run uses a lasting folder and
  // removes nothing afterwards.
  const bool explicitFolder = !options.dataDir.empty() || std::getenv("QUILLOW_DATA_DIR");
  // A folder of the run's own goes when the run ends (on every way out of this function).
  std::optional<TemporaryDataFolder> temporary;
  if (!explicitFolder) {
    // temporary is declared before audio and runner, so it is destroyed after both and the folder
    // is still there while they shut down.
    temporary.emplace("quillow-autoplay", options.keepData);
    if (temporary->Path().empty()) {
      err << "quillow: no temporary data folder could be made\n";
      return 1;
    }
  }
  const std::string folder =
      explicitFolder ? DataFolders::ResolvePersistentDataPath(options.dataDir) : temporary->Path().string();
  AudioFileOutput audio(options);
  if (!audio.Open(err)) return 2;
  out << "data folder: " << folder
      << (explicitFolder     ? ""
          : options.keepData ? " (fresh for this run and kept: --data-dir keeps a player's data)"
                             : " (fresh for this run and removed at its end: --keep-data keeps it, --data-dir keeps a "
                               "player's data)")
      << "\n";
  // The runner keeps references to the catalogue and the options, so both must outlive it; the
  // catalogue is static and the options belong to the caller.
  AutoplayRunner runner(DemoSceneCatalog(), options, folder);
  runner.SetAudio(&audio);
  if (!runner.Run(options.scenes, out, err)) return 2;
  if (!options.snapshotsDir.empty() && runner.SnapshotFailures() == 0)
    out << "snapshots: " << options.snapshotsDir << "\n";
  if (!audio.Finish(out, err)) return 1;
  if (!options.record.empty()) {
    std::string error;
    if (!RecordingFile::Save(runner.GetRecording(), options.record, error)) {
      err << "quillow: could not write the recording: " << error << "\n";
      return 1;
    }
    out << "recording: " << options.record << "\n";
    out << "game state: " << WorldDigest::Hex(runner.GameStateDigest()) << "\n";
    // Last, so a replay's last line can be compared with it.
    out << "digest: " << WorldDigest::Hex(runner.Digest()) << "\n";
  }
  // Reported after the recording is saved, so a failed snapshot does not cost the recording; it
  // still makes the exit code 1 even when every scene was solved.
  if (runner.SnapshotFailures() > 0) {
    err << "quillow: " << runner.SnapshotFailures() << " snapshot(s) could not be written to " << options.snapshotsDir
        << "\n";
    return 1;
  }
  return runner.AllSolved() ? 0 : 1;
}

}  // namespace

int RunQuillow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  auto options = ParseCommandLine(args, error);
  if (!options) {
    err << "quillow: " << error << "\nsee quillow --help\n";
    return 2;
  }
  if (options->command == "help") {
    out << HelpText(options->helpTopic);
    return 0;
  }
  if (options->command == "version") {
    out << "quillow " << BUILD_VERSION << "\n";
    return 0;
  }
  if (options->command == "scenes") return ListScenes(out);
  // Names first: a mistyped scene must not leave a folder behind.
  if (options->command == "autoplay" || options->command == "play") {
    // UnknownScene returns the first bad name, so one is reported even when several are wrong.
    if (const auto unknown = AutoplayRunner::UnknownScene(DemoSceneCatalog(), options->scenes)) {
      err << "quillow: no scene named '" << *unknown << "' (see quillow scenes)\n";
      return 2;
    }
  }
  if (const std::string refused = WhyOutputsRefused(*options); !refused.empty()) {
    err << "quillow: " << refused << "\n";
    return 2;
  }
  if (options->command == "autoplay") return Autoplay(*options, out, err);
  if (options->command == "replay") return ReplayRecording(*options, out, err);
  if (options->command == "achievements") return ListAchievements(*options, out);
#ifndef __EMSCRIPTEN__
  if (options->command == "serve") return RunServe(*options, out, err);
#endif
#ifdef QUILLOW_HAVE_WINDOW
  // Whatever command was not handled above ends up here, play among them.
  return PlayInWindow(*options, out, err);
#else
  err << "quillow: this build has no window (SDL2 was not found when it was built)\n";
  return 1;
#endif
}

}  // namespace quillow::app

#include "app/QuillowProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>

#include "app/AchievementsCommand.h"
#include "app/AppOptions.h"
#include "app/AutoplayRunner.h"
#include "app/DemoSceneCatalog.h"
#include "app/ReplayCommand.h"
#include "app/ServeCommand.h"
#include "platform/device/DataFolders.h"
#include "platform/replay/RecordingFile.h"
#include "platform/replay/WorldDigest.h"

#ifdef QUILLOW_HAVE_WINDOW
#include "app/WindowPlay.h"
#endif

namespace quillow::app {

namespace {

// A data folder of its own under the system's temporary folder, kept after the run so the
// autosave can be looked at.
std::string FreshTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quillow-autoplay-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return (std::filesystem::temp_directory_path() / "quillow-autoplay").string();
  return pattern;
}

// Whether a file can be written at path (its folder exists, is a folder and takes new files);
// why not in why. Checked before a window opens, so a bad path does not cost the whole run.
bool CanWriteFileAt(const std::string& path, std::string& why) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code ec;
  if (fs::is_directory(target, ec)) {
    why = "it is a folder";
    return false;
  }
  if (!fs::is_directory(folder, ec)) {
    why = folder.string() + " is not a folder";
    return false;
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    why = folder.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

int ListScenes(std::ostream& out) {
  for (const auto& s : DemoSceneCatalog()) out << fmt::format("{:<12} {}\n", s.name, s.summary);
  return 0;
}

int Autoplay(const AppOptions& options, std::ostream& out, std::ostream& err) {
  // Names first: a mistyped scene must not leave a temporary folder behind.
  if (const auto unknown = AutoplayRunner::UnknownScene(DemoSceneCatalog(), options.scenes)) {
    err << "quillow: no scene named '" << *unknown << "' (see quillow scenes)\n";
    return 2;
  }
  const bool explicitFolder = !options.dataDir.empty() || std::getenv("QUILLOW_DATA_DIR");
  const std::string folder =
      explicitFolder ? DataFolders::ResolvePersistentDataPath(options.dataDir) : FreshTemporaryFolder();
  out << "data folder: " << folder << "\n";
  AutoplayRunner runner(DemoSceneCatalog(), options, folder);
  if (!runner.Run(options.scenes, out, err)) return 2;
  if (!options.snapshotsDir.empty()) out << "snapshots: " << options.snapshotsDir << "\n";
  if (!options.record.empty()) {
    std::string error;
    if (!RecordingFile::Save(runner.GetRecording(), options.record, error)) {
      err << "quillow: could not write the recording: " << error << "\n";
      return 1;
    }
    out << "recording: " << options.record << "\n";
    // Last, so a replay's last line can be compared with it.
    out << "digest: " << WorldDigest::Hex(runner.Digest()) << "\n";
  }
  return runner.AllSolved() ? 0 : 1;
}

}  // namespace

int RunQuillow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
#ifndef __EMSCRIPTEN__
  // serve has a command line of its own (port, page folder).
  if (!args.empty() && args.front() == "serve") return RunServe({args.begin() + 1, args.end()}, out, err);
#endif
  std::string error;
  auto options = ParseCommandLine(args, error);
  if (!options) {
    err << "quillow: " << error << "\n\n" << UsageText();
    return 2;
  }
  if (options->command == "help") {
    out << UsageText();
    return 0;
  }
  if (options->command == "scenes") return ListScenes(out);
  if (options->command == "autoplay") return Autoplay(*options, out, err);
  if (options->command == "replay") return ReplayRecording(*options, out, err);
  if (options->command == "achievements") return ListAchievements(*options, out);
  if (std::string why; !options->screenshot.empty() && !CanWriteFileAt(options->screenshot, why)) {
    err << "quillow: cannot write the screenshot " << options->screenshot << " (" << why << ")\n";
    return 2;
  }
#ifdef QUILLOW_HAVE_WINDOW
  return PlayInWindow(*options, out, err);
#else
  err << "quillow: this build has no window (SDL2 was not found when it was built)\n";
  return 1;
#endif
}

}  // namespace quillow::app

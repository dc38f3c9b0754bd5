#pragma once
// Runs built-in scenes headless through their autoplay scripts: one line per scene, snapshots at
// the start and end of each, and whether all were solved.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/DemoScene.h"
#include "platform/replay/Recording.h"

namespace quillow::app {

class AudioFileOutput;

struct SceneResult {
  std::string name;
  bool solved = false;
  // Why a scene that played through is not counted as solved (a save of its solved list failed).
  std::string failure;
  long long frames = 0;
  double gameSeconds = 0;
};

class AutoplayRunner {
 public:
  AutoplayRunner(const std::vector<DemoScene>& catalog, const AppOptions& options, std::string dataFolder);
  // Plays the named scenes (all when empty); false if a name is unknown. Results go to out,
  // problems (an unknown name, a failed save or snapshot) to err.
  bool Run(const std::vector<std::string>& names, std::ostream& out, std::ostream& err);
  // The first name the catalogue does not know, or nothing.
  static std::optional<std::string> UnknownScene(const std::vector<DemoScene>& catalog,
                                                 const std::vector<std::string>& names);
  const std::vector<SceneResult>& Results() const { return results_; }
  bool AllSolved() const;
  // With --record: every scene's run, and the digest of how they all ended.
  const Recording& GetRecording() const { return recording_; }
  // Each scene's world is heard through this (--audio, --mute) when set.
  void SetAudio(AudioFileOutput* audio) { audio_ = audio; }
  std::uint64_t Digest() const { return digest_; }
  // The game state each run ended in (scene, player, inventory, variables), folded in order.
  std::uint64_t GameStateDigest() const { return gameState_; }
  // Snapshots asked for with --snapshots that could not be written (each said on err).
  int SnapshotFailures() const { return snapshotFailures_; }

 private:
  SceneResult Play(const DemoScene& scene, std::ostream& err);
  void Snapshot(World& world, const std::string& name, const char* when, std::ostream& err);

  const std::vector<DemoScene>& catalog_;
  const AppOptions& options_;
  std::string dataFolder_;
  std::vector<SceneResult> results_;
  Recording recording_;
  std::uint64_t digest_;
  AudioFileOutput* audio_ = nullptr;
  std::uint64_t gameState_;
  int snapshotFailures_ = 0;
};

}  // namespace quillow::app

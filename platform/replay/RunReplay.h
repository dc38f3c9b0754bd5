#pragma once
// Plays one recorded run again: a fresh World made as the run's was (seed, device, fixed step,
// the data folder's files put back), the recorded scene loaded, then each frame stepped with its
// recorded input and time step. Without a window: nothing here draws unless asked.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/replay/ByteReader.h"
#include "platform/replay/FrameCodec.h"
#include "platform/replay/Recording.h"

namespace quillow {

class RunReplay {
 public:
  // dataFolder should be fresh: the run's saves and preferences are written into it.
  RunReplay(const RecordedRun& run, const std::filesystem::path& dataFolder, bool echoLog = false);
  RunReplay(const RunReplay&) = delete;
  RunReplay& operator=(const RunReplay&) = delete;
  ~RunReplay();

  World& GetWorld() { return *world_; }
  const RecordedRun& Run() const { return run_; }
  // Why the files could not be put back (empty when they were).
  const std::string& Error() const { return error_; }

  // Registers the builder under the recorded scene's name and loads it, as the run began.
  bool LoadScene(World::SceneBuilder builder);
  // Plays the next recorded frame; false when all have been played.
  bool StepFrame();
  std::int64_t FramesPlayed() const { return played_; }

  // Called before the frame in which a joystick slot gets a name (a pad was plugged in), so the
  // program can attach a controller as its window host did.
  std::function<void(int joystick, const std::string& name)> onJoystickConnected;

 private:
  const RecordedRun& run_;
  std::string error_;
  std::unique_ptr<World> world_;
  ByteReader frames_;
  FrameCodec codec_;
  InputFrame frame_;
  FrameStep step_;
  std::vector<std::string> joysticks_;
  std::int64_t played_ = 0;
};

}  // namespace quillow

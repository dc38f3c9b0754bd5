/*
 * Rebuilds a World from a recorded run and feeds it the recorded frames one at a time. The
 * constructor prepares the World, LoadScene must follow, and each StepFrame then decodes one
 * record, passes on its events and input, and steps the World by the recorded times. The run is
 * held by reference, so it must outlive the replay.
 */
#include "platform/replay/RunReplay.h"

#include "platform/input/InputManager.h"
#include "platform/render/Compositor.h"
#include "platform/replay/StartingFiles.h"
#include "platform/ui/EventSystem.h"

namespace quillow {

namespace {

WorldConfig ConfigOf(const RecordedRun& run, const std::filesystem::path& dataFolder, bool echoLog) {
  WorldConfig config;
  config.seed = run.seed;
  config.fixedDeltaTime = run.fixedDeltaTime;
  config.echoLog = echoLog;
  config.settleBackgroundJobsEachFrame = true;
  config.device = run.device;
  config.device.persistentDataPath = dataFolder.string();
  return config;
}

}  // namespace

RunReplay::RunReplay(const RecordedRun& run, const std::filesystem::path& dataFolder, bool echoLog)
    : run_(run), frames_(run.frames) {
  std::error_code ec;
  std::filesystem::create_directories(dataFolder, ec);
  // The preference store is read when the world is made: the files go back first.
  StartingFiles::Restore(run.files, dataFolder, error_);
  world_ = std::make_unique<World>(ConfigOf(run, dataFolder, echoLog));
  if (run.drawsEveryFrame) world_->Get<Compositor>().SetAlwaysOn(true);
  world_->Clock().Resume(run.clock);
  if (!run.inputBefore.empty()) {
    ByteReader one(run.inputBefore);
    FrameCodec codec;
    InputFrame before;
    FrameStep step;
    if (codec.Decode(one, before, step)) world_->Get<InputManager>().ReplayFrameBefore(before);
  }
  if (!run.randomState.empty() && !world_->Random().SetState(run.randomState))
    error_ = "the recording's random state cannot be read";
}

RunReplay::~RunReplay() = default;

bool RunReplay::LoadScene(World::SceneBuilder builder) {
  world_->RegisterScene(run_.scene, std::move(builder));
  return world_->LoadSceneNow(run_.scene);
}

bool RunReplay::StepFrame() {
  if (played_ >= run_.frameCount) return false;
  // The file's reader has checked every record; one that fails here ends the replay quietly.
  if (!codec_.Decode(frames_, frame_, step_)) {
    // Marking the frames as played keeps later calls from decoding again after the failure.
    played_ = run_.frameCount;
    return false;
  }
  // Only a slot going from nameless to named is reported, numbered from 1: old names {""} and new
  // {"Pad"} call it with 1. Before the first frame joysticks_ is empty, so pads already present
  // are reported too.
  for (std::size_t i = 0; i < frame_.joystickNames.size(); ++i) {
    const bool was = i < joysticks_.size() && !joysticks_[i].empty();
    if (!was && !frame_.joystickNames[i].empty() && onJoystickConnected)
      onJoystickConnected(static_cast<int>(i) + 1, frame_.joystickNames[i]);
  }
  joysticks_ = frame_.joystickNames;
  World& world = *world_;
  if (!step_.text.empty())
    if (EventSystem* es = EventSystem::Current(world)) es->SendText(step_.text);
  // The input must be in place before Step, which plays the frame that uses it.
  world.Get<InputManager>().ReplayNextFrame(frame_);
  world.Step(step_.frameSeconds, step_.realSeconds);
  ++played_;
  return true;
}

}  // namespace quillow

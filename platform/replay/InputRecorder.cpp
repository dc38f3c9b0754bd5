#include "platform/replay/InputRecorder.h"

#include "platform/core/World.h"
#include "platform/render/Compositor.h"
#include "platform/replay/StartingFiles.h"

namespace quillow {

// The input manager takes the host's input over in its own hook; ours must come after it, so
// the manager is made first.
InputRecorder::InputRecorder(World& world) : world_(world), input_(world.Get<InputManager>()) {
  world.AddFrameHook(FramePhase::Input, [this] { RecordFrame(); });
  sceneLoaded_ = world.SceneLoaded.Subscribe([this](const std::string& scene) { OnSceneLoaded(scene); });
  text_.reserve(64);
  if (!world.ActiveSceneName().empty()) OnSceneLoaded(world.ActiveSceneName());
}

void InputRecorder::StartRun(std::string scene) {
  keepRun_ = true;
  runFirstFrame_ = totalFrames_;
  runHeader_ = {std::move(scene), world_.Config().fixedDeltaTime, StartingFiles::Capture(world_)};
  chunkDue_ = true;
}

RecordedRun InputRecorder::FinishRun() {
  RecordedRun run = Collect(runHeader_, runFirstFrame_);
  keepRun_ = false;
  DropOldChunks();
  return run;
}

RecordedRun InputRecorder::SceneRecording() const {
  if (!sceneKnown_) return Collect(Header{world_.ActiveSceneName(), world_.Clock().FixedDeltaTime(), {}}, totalFrames_);
  return Collect(sceneHeader_, sceneFirstFrame_);
}

void InputRecorder::OnSceneLoaded(const std::string& scene) {
  sceneKnown_ = true;
  sceneFirstFrame_ = totalFrames_;
  sceneHeader_ = {scene, world_.Clock().FixedDeltaTime(), StartingFiles::Capture(world_)};
  chunkDue_ = true;
}

void InputRecorder::StartChunk() {
  Chunk chunk;
  if (!spare_.empty()) {
    chunk.bytes = std::move(spare_.back());
    spare_.pop_back();
    chunk.bytes.clear();
  } else {
    chunk.bytes.reserve(16 * 1024);
  }
  chunk.firstFrame = totalFrames_;
  chunks_.push_back(std::move(chunk));
  codec_.Reset();
  chunkDue_ = false;
  DropOldChunks();
}

void InputRecorder::DropOldChunks() {
  // The newest chunk always stays. Older ones stay while the whole run is kept, or while they
  // hold the scene's last RING_SECONDS.
  double sceneSeconds = 0;
  for (const Chunk& c : chunks_)
    if (c.firstFrame >= sceneFirstFrame_) sceneSeconds += c.seconds;
  std::size_t drop = 0;
  while (drop + 1 < chunks_.size()) {
    const Chunk& c = chunks_[drop];
    if (keepRun_ && c.firstFrame + c.frames > runFirstFrame_) break;
    if (c.firstFrame >= sceneFirstFrame_) {
      if (sceneSeconds - c.seconds < RING_SECONDS) break;
      sceneSeconds -= c.seconds;
    }
    ++drop;
  }
  for (std::size_t i = 0; i < drop; ++i) spare_.push_back(std::move(chunks_[i].bytes));
  chunks_.erase(chunks_.begin(), chunks_.begin() + static_cast<std::ptrdiff_t>(drop));
}

void InputRecorder::RecordFrame() {
  if (chunkDue_ || chunks_.empty() || chunks_.back().frames >= CHUNK_FRAMES) StartChunk();
  Chunk& chunk = chunks_.back();
  codec_.Encode(input_.CurrentFrame(), stepSeconds_, realSeconds_, text_, chunk.bytes);
  ++chunk.frames;
  chunk.seconds += stepSeconds_;
  ++totalFrames_;
  text_.clear();
}

RecordedRun InputRecorder::Collect(const Header& header, std::int64_t firstFrame) const {
  RecordedRun run;
  const WorldConfig& config = world_.Config();
  run.scene = header.scene;
  run.seed = config.seed;
  run.fixedDeltaTime = header.fixedDeltaTime;
  run.device = config.device;
  run.device.persistentDataPath.clear();
  run.device.rawDataPath.clear();
  const Compositor* compositor = world_.TryGet<Compositor>();
  run.drawsEveryFrame = compositor && compositor->AlwaysOn();
  run.files = header.files;
  std::int64_t kept = firstFrame;
  for (const Chunk& c : chunks_) {
    if (c.firstFrame < firstFrame) continue;
    if (run.frameCount == 0) kept = c.firstFrame;
    run.frames.insert(run.frames.end(), c.bytes.begin(), c.bytes.end());
    run.frameCount += c.frames;
  }
  run.framesLeftOut = run.frameCount == 0 ? totalFrames_ - firstFrame : kept - firstFrame;
  return run;
}

}  // namespace quillow

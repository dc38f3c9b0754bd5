/*
 * Encodes each frame's input into the newest chunk and cuts recordings out of the chunks on
 * request. Frames are numbered through totalFrames_, and both the run and the current scene are
 * just a first frame number with a Header of the state at that moment, so they share the same
 * chunks. Collect joins whole chunks from such a number on. For that to work, a chunk has to begin
 * exactly where a run or scene does, which chunkDue_ brings about.
 */
#include "platform/replay/InputRecorder.h"

#include "platform/core/World.h"
#include "platform/render/Compositor.h"
#include "platform/replay/StartingFiles.h"

namespace quillow {

// The input manager takes the host's input over in its own hook; ours must come after it, so
// the manager is made first.
InputRecorder::InputRecorder(World& world) : world_(world), input_(world.Get<InputManager>()) {
  world.AddFrameHook(FramePhase::Input, [this] { RecordFrame(); });
  sceneBuilding_ = world.SceneBuilding.Subscribe([this](const std::string& scene) { OnSceneBuilding(scene); });
  text_.reserve(64);
  // A scene already active sent its event before the subscription, so its recording starts here,
  // from the state as it is now.
  if (!world.ActiveSceneName().empty()) OnSceneBuilding(world.ActiveSceneName());
}

void InputRecorder::StartRun(std::string scene) {
  keepRun_ = true;
  runFirstFrame_ = totalFrames_;
  runHeader_ = HeaderNow(std::move(scene));
  // Forces a new chunk at runFirstFrame_; otherwise the run's first frames would sit in an older
  // chunk, which Collect skips.
  chunkDue_ = true;
}

RecordedRun InputRecorder::FinishRun() {
  // Collected before keepRun_ is cleared, since DropOldChunks may then discard the run's older
  // chunks. A ring of 0 means no time limit.
  RecordedRun run = Collect(runHeader_, runFirstFrame_, 0);
  keepRun_ = false;
  DropOldChunks();
  return run;
}

RecordedRun InputRecorder::SceneRecording() const {
  // No chunk starts as late as totalFrames_, so this gives a recording without frames.
  if (!sceneKnown_) return Collect(HeaderNow(world_.ActiveSceneName()), totalFrames_, RING_SECONDS);
  return Collect(sceneHeader_, sceneFirstFrame_, RING_SECONDS);
}

void InputRecorder::OnSceneBuilding(const std::string& scene) {
  sceneKnown_ = true;
  sceneFirstFrame_ = totalFrames_;
  sceneHeader_ = HeaderNow(scene);
  chunkDue_ = true;
}

InputRecorder::Header InputRecorder::HeaderNow(std::string scene) const {
  std::vector<std::uint8_t> before;
  if (world_.Clock().FrameCount() > 0) {
    // A codec of its own writes this frame against the empty state and leaves the differences in
    // codec_ undisturbed.
    FrameCodec codec;
    codec.Encode(input_.CurrentFrame(), world_.Clock().UnscaledDeltaTime(), -1, "", before);
  }
  // Untouched since the seed (a run's first scene): the seed says it all, a few kilobytes less.
  std::string random = world_.Random().State();
  if (random == RandomSource(world_.Config().seed).State()) random.clear();
  const ScreenInfo& screen = world_.Screen();
  return {std::move(scene),  world_.Clock().FixedDeltaTime(), world_.Clock().Now(), std::move(random),
          std::move(before), StartingFiles::Capture(world_),  screen.Width(),       screen.Height(),
          screen.SafeArea()};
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
  // Makes the chunk's first record a fresh one, so it can be read after the chunks before it are
  // gone.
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
      // A chunk goes only if the rest still hold RING_SECONDS: with 10 second chunks, 310 seconds
      // lose the oldest one, while 305 would leave 295 and so keep it.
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
  // Taken after StartChunk, whose push_back can move the chunks and leave an earlier reference
  // dangling.
  Chunk& chunk = chunks_.back();
  codec_.Encode(input_.CurrentFrame(), stepSeconds_, realSeconds_, text_, chunk.bytes);
  ++chunk.frames;
  chunk.seconds += stepSeconds_;
  ++totalFrames_;
  // Text goes into one frame only, whereas the noted step stays in force until the host notes
  // another.
  text_.clear();
}

RecordedRun InputRecorder::Collect(const Header& header, std::int64_t firstFrame, double ringSeconds) const {
  RecordedRun run;
  const WorldConfig& config = world_.Config();
  run.scene = header.scene;
  run.seed = config.seed;
  run.fixedDeltaTime = header.fixedDeltaTime;
  run.device = config.device;
  run.device.persistentDataPath.clear();
  run.device.rawDataPath.clear();
  if (header.screenWidth > 0 && header.screenHeight > 0) {
    run.device.screenWidth = header.screenWidth;
    run.device.screenHeight = header.screenHeight;
    run.device.safeArea = header.safeArea;
  }
  const Compositor* compositor = world_.TryGet<Compositor>();
  run.drawsEveryFrame = compositor && compositor->AlwaysOn();
  run.clock = header.clock;
  run.randomState = header.randomState;
  run.inputBefore = header.inputBefore;
  run.files = header.files;
  // While the whole run is kept, old chunks are still there: the ring is applied here too.
  std::size_t from = 0;
  if (ringSeconds > 0) {
    double seconds = 0;
    // Walks back from the newest chunk in whole chunks: with 4 seconds in the newest and 10 in
    // each older one, 300 seconds take 31 chunks, 304 seconds in all.
    from = chunks_.size();
    while (from > 0 && seconds < ringSeconds) seconds += chunks_[--from].seconds;
  }
  std::int64_t kept = firstFrame;
  for (std::size_t i = from; i < chunks_.size(); ++i) {
    const Chunk& c = chunks_[i];
    if (c.firstFrame < firstFrame) continue;
    if (run.frameCount == 0) kept = c.firstFrame;
    run.frames.insert(run.frames.end(), c.bytes.begin(), c.bytes.end());
    run.frameCount += c.frames;
  }
  // If the scene began at frame 1200 and the first chunk used starts at 3000, 1800 frames were
  // left out.
  run.framesLeftOut = run.frameCount == 0 ? totalFrames_ - firstFrame : kept - firstFrame;
  return run;
}

}  // namespace quillow

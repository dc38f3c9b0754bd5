#pragma once
// Records each frame's input as the host handed it over, with the frame's time step: a per-run
// service, `world.Get<InputRecorder>()`, on from the moment it is first asked for.
//
// It always keeps the current scene since it was loaded (the last minutes of it when the scene
// has lasted longer) with the files it started from, so a bug report can carry what the player
// did; StartRun keeps the whole run as well, for a recording file.
//
// Frames go into chunks of a few seconds, each starting afresh, so the oldest chunk can go
// without touching the rest; chunks that go are reused, so recording allocates nothing per frame
// once the first chunks have their room.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/replay/FrameCodec.h"
#include "platform/replay/Recording.h"

namespace quillow {

class World;

class InputRecorder {
 public:
  explicit InputRecorder(World& world);
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // The scene recording keeps at least this many seconds of frame time, and drops older chunks.
  static constexpr double RING_SECONDS = 300;
  static constexpr std::int64_t CHUNK_FRAMES = 600;

  // Keeps every frame from the next one on, until FinishRun. A replay builds `scene` first, so
  // call this before the scene is loaded; the files of the data folder are taken now.
  void StartRun(std::string scene);
  bool RecordingRun() const { return keepRun_; }
  // The run since StartRun; recording the whole run stops.
  RecordedRun FinishRun();

  // The current scene since it was loaded (its last RING_SECONDS and a little when longer), with
  // the files it started from. No frames when none has run since the load.
  RecordedRun SceneRecording() const;
  // Frames of the current scene so far, those left out of the scene recording included.
  std::int64_t SceneFrames() const { return totalFrames_ - sceneFirstFrame_; }

  // Hosts: the step the coming frame is made with, and text typed for it (before World::Step).
  void NoteStep(float frameSeconds, double realSeconds) {
    stepSeconds_ = frameSeconds;
    realSeconds_ = realSeconds;
  }
  void NoteText(std::string_view typed) { text_.append(typed); }

 private:
  struct Chunk {
    std::vector<std::uint8_t> bytes;
    std::int64_t firstFrame = 0;
    std::int64_t frames = 0;
    double seconds = 0;
  };
  struct Header {
    std::string scene;
    float fixedDeltaTime = 0.02f;
    GameClock::Moment clock;
    std::string randomState;
    std::vector<std::uint8_t> inputBefore;
    std::vector<RecordedFile> files;
    // The screen as the run starts (a window may have opened smaller than the device asked for).
    int screenWidth = 0;
    int screenHeight = 0;
    Rect safeArea{};
  };
  Header HeaderNow(std::string scene) const;

  void RecordFrame();
  void OnSceneBuilding(const std::string& scene);
  void StartChunk();
  void DropOldChunks();
  // The frames from firstFrame on; with a ring, only the newest chunks holding ringSeconds.
  RecordedRun Collect(const Header& header, std::int64_t firstFrame, double ringSeconds) const;

  World& world_;
  InputManager& input_;
  FrameCodec codec_;
  std::vector<Chunk> chunks_;
  std::vector<std::vector<std::uint8_t>> spare_;
  std::int64_t totalFrames_ = 0;
  bool chunkDue_ = true;

  bool keepRun_ = false;
  std::int64_t runFirstFrame_ = 0;
  Header runHeader_;

  std::int64_t sceneFirstFrame_ = 0;
  Header sceneHeader_;
  bool sceneKnown_ = false;

  float stepSeconds_ = 1.0f / 60;
  double realSeconds_ = -1;
  std::string text_;
  Subscription sceneBuilding_;
};

}  // namespace quillow

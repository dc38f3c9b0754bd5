#pragma once
// A recording: the build that made it and one or more runs, each a fresh World played from its
// first frame. A run holds everything needed to start that World again as it started (scene,
// seed, device, the files in the data folder) and each frame's input as encoded records.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/GameClock.h"
#include "platform/device/DeviceConfig.h"

namespace quillow {

// A file of the data folder as the run found it: the saves and the preference store.
struct RecordedFile {
  // Relative to the persistent data folder, with '/' between folders.
  std::string path;
  // Last write time, in ticks of the file system clock; the game takes the newest save as the last.
  std::int64_t modified = 0;
  std::string contents;
};

struct RecordedRun {
  std::string scene;
  std::uint64_t seed = 1;
  float fixedDeltaTime = 0.02f;
  // The device as the run saw it; its data folders are not kept (a replay plays in a folder of its own).
  DeviceConfig device;
  // The host drew the frame every frame (the window), not only when asked.
  bool drawsEveryFrame = false;
  // The clock and the random numbers where they stood when the recording began (a scene loaded
  // part-way through a run starts with neither at zero).
  GameClock::Moment clock;
  std::string randomState;
  // The input of the frame before the first one (one frame record), or empty at a run's start.
  std::vector<std::uint8_t> inputBefore;
  // Frames of the scene left out at the front (the recording kept its last minutes only).
  std::int64_t framesLeftOut = 0;
  std::vector<RecordedFile> files;
  std::int64_t frameCount = 0;
  // The frame records, one after the other (FrameCodec).
  std::vector<std::uint8_t> frames;
};

struct Recording {
  std::string buildVersion;
  std::vector<RecordedRun> runs;
};

}  // namespace quillow

#pragma once
// One playback of a long clip (music) read from its file a little ahead of where it plays,
// instead of decoding minutes of sound into memory. Frames are numbered from the start of the
// playback; a looping stream goes back to the file's start at its end and keeps counting.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/ClipDecoder.h"

struct sf_private_tag;

namespace quillow {

class ClipStream {
 public:
  ~ClipStream();
  ClipStream(const ClipStream&) = delete;
  ClipStream& operator=(const ClipStream&) = delete;

  // Null with the reason when the file cannot be read.
  static std::unique_ptr<ClipStream> Open(const std::string& path, bool loop, std::string& error);

  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  void SetLoop(bool loop) { loop_ = loop; }

  // Makes frames from..from+count readable (as far as the clip goes) and forgets those before.
  // Reads the file; call it before mixing, never while mixing.
  void Prepare(std::int64_t from, std::int64_t count);
  // The frame's samples (Channels() of them), or null when it is not buffered or past the end.
  const float* FrameAt(std::int64_t frame) const {
    const std::int64_t i = frame - bufferStart_;
    if (i < 0 || i >= buffered_) return nullptr;
    return buffer_.data() + i * channels_;
  }
  // The frame after the last one, once the file's end was reached without looping.
  std::int64_t EndFrame() const { return endFrame_; }

 private:
  ClipStream() = default;
  bool ReadMore(std::int64_t frames);

  sf_private_tag* file_ = nullptr;
  int fileChannels_ = 0;
  int channels_ = 0;
  int sampleRate_ = 0;
  bool loop_ = false;
  bool failed_ = false;
  std::vector<float> buffer_;  // folded frames, bufferStart_ onwards
  std::vector<float> raw_;
  std::int64_t bufferStart_ = 0;
  std::int64_t buffered_ = 0;
  std::int64_t endFrame_ = std::numeric_limits<std::int64_t>::max();
};

}  // namespace quillow

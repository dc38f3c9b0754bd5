#pragma once
// Writes the mix as a WAV file of 32-bit float stereo samples at 48 kHz, as it is made. The file
// appears under its name only when it is finished (written beside it as NAME.part until then),
// so a run that stops half-way leaves no truncated WAV behind.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/audio/AudioSink.h"

namespace quillow {

class WavWriter : public AudioSink {
 public:
  WavWriter() = default;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;
  ~WavWriter() override;

  // False with the reason when the file cannot be made.
  bool Open(const std::string& path, int sampleRate, int channels, std::string& error);
  bool IsOpen() const { return file_ != nullptr; }
  // Interleaved samples, frames x channels of them; false once a write has failed.
  bool Append(const float* samples, std::int64_t frames);
  void Write(const float* samples, int frames) override { Append(samples, frames); }
  // Completes the header and puts the file in place; false with the reason.
  bool Finish(std::string& error);
  std::int64_t FramesWritten() const { return frames_; }
  const std::string& Path() const { return path_; }

 private:
  bool WriteHeader();

  std::FILE* file_ = nullptr;
  std::string path_;
  int sampleRate_ = 0;
  int channels_ = 0;
  std::int64_t frames_ = 0;
  bool failed_ = false;
};

}  // namespace quillow

#pragma once
// Reads sound files (WAV, FLAC, Ogg Vorbis and what else libsndfile knows) into float samples.
// Outside data: a file that is missing, broken, empty, absurdly long or of a strange shape is
// refused with a reason, never trusted.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/ClipSamples.h"

namespace quillow {

struct ClipFileInfo {
  int channels = 0;  // as stored; decoding folds more than two to two
  int sampleRate = 0;
  std::int64_t frames = 0;
  double Seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0; }
};

class ClipDecoder {
 public:
  // Longest clip decoded whole (longer ones are streamed); a file promising more is refused.
  static constexpr double MAX_DECODED_SECONDS = 600;
  static constexpr int MAX_CHANNELS = 64;
  static constexpr int MIN_SAMPLE_RATE = 1000;
  static constexpr int MAX_SAMPLE_RATE = 384000;

  static std::shared_ptr<const ClipSamples> DecodeFile(const std::string& path, std::string& error);
  static std::shared_ptr<const ClipSamples> DecodeMemory(std::span<const std::uint8_t> bytes, std::string& error);
  // The file's shape without decoding it; false with the reason.
  static bool ReadInfo(const std::string& path, ClipFileInfo& info, std::string& error);

  // Folds a block of frames with `channels` channels into one (mono) or two channels, in place at
  // out; replaces values that are not finite by 0 and keeps every value within -1..1.
  static void FoldFrames(const float* in, std::int64_t frames, int channels, float* out);
  static int FoldedChannels(int channels) { return channels == 1 ? 1 : 2; }
};

}  // namespace quillow

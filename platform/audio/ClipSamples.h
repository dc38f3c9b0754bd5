#pragma once
// A decoded clip in memory: interleaved float samples, one or two channels (a file with more is
// folded to two when it is read), at the file's own sample rate. Shared read-only between the
// clip and the voices that play it.
#include <cstdint>
#include <vector>

namespace quillow {

struct ClipSamples {
  int channels = 1;
  int sampleRate = 48000;
  std::vector<float> samples;

  std::int64_t Frames() const { return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0; }
  double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0; }
};

}  // namespace quillow

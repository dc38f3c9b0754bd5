#pragma once
// Test helpers for what the mixer puts out: a sink that keeps every sample, and measures of a
// stretch of it (seconds from the run's start, left channel unless told).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioSink.h"
#include "platform/audio/ClipSamples.h"

namespace quillow::testing {

class AudioCapture : public AudioSink {
 public:
  void Write(const float* samples, int frames) override {
    samples_.insert(samples_.end(), samples, samples + frames * 2);
  }

  const std::vector<float>& Samples() const { return samples_; }
  std::int64_t Frames() const { return static_cast<std::int64_t>(samples_.size() / 2); }
  float At(std::int64_t frame, int channel = 0) const {
    return samples_[static_cast<std::size_t>(frame * 2 + channel)];
  }

  double Rms(double from, double to, int channel = 0) const {
    const auto [a, b] = Range(from, to);
    double sum = 0;
    for (auto f = a; f < b; ++f) sum += static_cast<double>(At(f, channel)) * At(f, channel);
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0;
  }
  float Peak(double from, double to, int channel = 0) const {
    const auto [a, b] = Range(from, to);
    float peak = 0;
    for (auto f = a; f < b; ++f) peak = std::max(peak, std::fabs(At(f, channel)));
    return peak;
  }
  // The largest change from one sample to the next: a click shows as a jump.
  float LargestStep(double from, double to, int channel = 0) const {
    const auto [a, b] = Range(from, to);
    float step = 0;
    for (auto f = a + 1; f < b; ++f) step = std::max(step, std::fabs(At(f, channel) - At(f - 1, channel)));
    return step;
  }
  // Upward zero crossings per second: the frequency of a plain tone.
  double Frequency(double from, double to, int channel = 0) const {
    const auto [a, b] = Range(from, to);
    int crossings = 0;
    for (auto f = a + 1; f < b; ++f) crossings += At(f - 1, channel) < 0 && At(f, channel) >= 0;
    return b > a ? crossings * MIX_SAMPLE_RATE / static_cast<double>(b - a) : 0;
  }

 private:
  std::pair<std::int64_t, std::int64_t> Range(double from, double to) const {
    auto clampFrame = [&](double s) {
      return std::clamp<std::int64_t>(static_cast<std::int64_t>(s * MIX_SAMPLE_RATE), 0, Frames());
    };
    return {clampFrame(from), clampFrame(to)};
  }
  std::vector<float> samples_;
};

// A full-scale sine tone.
inline std::shared_ptr<ClipSamples> SineTone(double hertz, double seconds, int sampleRate = MIX_SAMPLE_RATE,
                                             int channels = 1) {
  auto clip = std::make_shared<ClipSamples>();
  clip->channels = channels;
  clip->sampleRate = sampleRate;
  const auto frames = static_cast<std::int64_t>(seconds * sampleRate);
  for (std::int64_t f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      clip->samples.push_back(static_cast<float>(std::sin(2 * M_PI * hertz * static_cast<double>(f) / sampleRate)));
  return clip;
}

}  // namespace quillow::testing

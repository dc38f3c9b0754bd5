/*
 * Makes clips from a name and a stated length, or from samples, whose duration then becomes the
 * length.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>

namespace quillow {

// A NaN, infinite, zero or negative length is stored as 0.
AudioClip::AudioClip(std::string name, float lengthSeconds)
    : name_(std::move(name)), length_(std::isfinite(lengthSeconds) && lengthSeconds > 0 ? lengthSeconds : 0) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
  return std::make_shared<AudioClip>(std::move(name), lengthSeconds);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::shared_ptr<const ClipSamples> samples) {
  // The duration has to be read before the samples are moved away below.
  auto clip = std::make_shared<AudioClip>(std::move(name), samples ? static_cast<float>(samples->Seconds()) : 0.0f);
  clip->samples_ = std::move(samples);
  return clip;
}

}  // namespace quillow

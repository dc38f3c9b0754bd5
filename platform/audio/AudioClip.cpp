/*
 * Builds clips, turning a NaN, infinite or negative length into 0 so that playback arithmetic gets
 * a finite number.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>

namespace quillow {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : name_(std::move(name)), length_(std::isfinite(lengthSeconds) && lengthSeconds > 0 ? lengthSeconds : 0) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
  return std::make_shared<AudioClip>(std::move(name), lengthSeconds);
}

}  // namespace quillow

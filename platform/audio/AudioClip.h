#pragma once
// A piece of sound the game can play. The game reads its name and length (music is told from
// effects by length); the mixer finds its sound by the name in the game's sound folder, or plays
// the samples a clip was made from (a spoken line, a test tone).
#include <memory>
#include <string>

#include "platform/audio/ClipSamples.h"

namespace quillow {

class AudioClip {
 public:
  AudioClip() = default;
  AudioClip(std::string name, float lengthSeconds);

  static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds);
  // A clip of these samples; its length is theirs.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::shared_ptr<const ClipSamples> samples);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Seconds; never negative.
  float Length() const { return length_; }
  // The clip's own samples, or null when its sound is to be found by name.
  const std::shared_ptr<const ClipSamples>& Samples() const { return samples_; }

 private:
  std::string name_;
  float length_ = 0;
  std::shared_ptr<const ClipSamples> samples_;
};

}  // namespace quillow

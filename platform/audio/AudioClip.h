#pragma once
// A piece of sound the game can play. There is no sound output in this build: a clip is its name
// and its length, which is all the game reads of it (music is told from effects by length).
#include <memory>
#include <string>

namespace quillow {

class AudioClip {
 public:
  AudioClip() = default;
  AudioClip(std::string name, float lengthSeconds);

  static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Seconds; never negative.
  float Length() const { return length_; }

 private:
  std::string name_;
  float length_ = 0;
};

}  // namespace quillow

#pragma once
// The run's audio service: knows every audio source of the loaded scenes. world.Get<AudioSystem>().
#include <cstdint>
#include <vector>

namespace quillow {

class AudioSource;

class AudioSystem {
 public:
  // Sources that are enabled on active objects, in the order the engine created them.
  std::vector<AudioSource*> ActiveSources() const;
  // Every source that has woken in the loaded scenes, also disabled ones, in creation order.
  std::vector<AudioSource*> AllSources() const;

  // AudioSource calls these when it wakes and when it is destroyed.
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);

 private:
  std::vector<AudioSource*> sources_;  // kept in creation order
};

}  // namespace quillow

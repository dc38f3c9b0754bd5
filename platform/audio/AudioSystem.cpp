#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"

namespace quillow {

void AudioSystem::Register(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) != sources_.end()) return;
  // A source first woken later than its neighbours (an object activated late) still goes by its
  // creation, so the listing does not depend on when objects were switched on.
  auto at = std::upper_bound(sources_.begin(), sources_.end(), &source, [](const AudioSource* a, const AudioSource* b) {
    return a->CreationIndex() < b->CreationIndex();
  });
  sources_.insert(at, &source);
}

void AudioSystem::Unregister(AudioSource& source) { std::erase(sources_, &source); }

std::vector<AudioSource*> AudioSystem::AllSources() const {
  std::vector<AudioSource*> out;
  for (AudioSource* s : sources_)
    if (!s->IsDestroyed()) out.push_back(s);
  return out;
}

std::vector<AudioSource*> AudioSystem::ActiveSources() const {
  std::vector<AudioSource*> out;
  for (AudioSource* s : sources_)
    if (!s->IsDestroyed() && s->IsActiveAndEnabled()) out.push_back(s);
  return out;
}

}  // namespace quillow

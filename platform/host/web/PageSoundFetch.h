#pragma once
// The page's music is not packed into quillow.data: it waits beside the page (sounds/STEM.ogg on
// the page's server) and is fetched when a scene first wants it, then written into the sound
// folder, where the mixer finds it (AudioMixer::SetFileFetcher). Only in the browser build.
#include <string>

namespace quillow {

class PageSoundFetch {
 public:
  PageSoundFetch() = delete;
  // True while STEM.ogg is on its way into folder; the first ask starts the fetch. False once it
  // is there, or when the server has no such file (a warning on the console, once).
  static bool Fetching(const std::string& folder, const std::string& stem);
};

}  // namespace quillow

#pragma once
// Every line the game speaks aloud, in each of the ten languages, as the speech system reads it
// out (voice and text). The browser build cannot run espeak-ng, so its build speaks these ahead
// of time into sound files (sounds/web/); a line missing here is a murmur in the browser. A new
// spoken line (an ActionSpeechText or ActionSpeech in a scene) adds its text key here.
#include <string>
#include <vector>

namespace quillow {

struct SpokenLine {
  int language = 1;  // 1 English .. 10 Japanese
  std::string voice;
  std::string text;
};

class SpokenLines {
 public:
  SpokenLines() = delete;
  static std::vector<SpokenLine> All();
};

}  // namespace quillow

#pragma once
// --audio FILE and --mute for one command: the WAV file the mix is written to, kept over all the
// worlds the command runs (autoplay plays each scene in a world of its own, one after the other).
#include <ostream>

#include "app/AppOptions.h"
#include "platform/audio/WavWriter.h"

namespace quillow::app {

class AudioFileOutput {
 public:
  explicit AudioFileOutput(const AppOptions& options) : options_(options) {}
  // Makes the file when one was asked for; false (the reason on err) when it cannot be made.
  bool Open(std::ostream& err);
  // The world's mix goes to the file (if any); --mute makes it silence.
  void Attach(World& world);
  // Completes the file and names it on out; false (the reason on err) when it could not be written.
  bool Finish(std::ostream& out, std::ostream& err);

 private:
  const AppOptions& options_;
  WavWriter wav_;
};

}  // namespace quillow::app

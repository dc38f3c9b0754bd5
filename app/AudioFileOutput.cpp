/*
 * Carries one WAV file through a command: Open once, Attach for each world in turn, Finish at the
 * end. Without --audio the file stays closed, Open and Finish succeed at once, and Attach only
 * sets the mute.
 */
#include "app/AudioFileOutput.h"

#include <fmt/format.h>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioMixer.h"

namespace quillow::app {

bool AudioFileOutput::Open(std::ostream& err) {
  if (options_.audio.empty()) return true;
  std::string error;
  if (wav_.Open(options_.audio, MIX_SAMPLE_RATE, MIX_CHANNELS, error)) return true;
  err << "quillow: cannot write the audio file " << error << "\n";
  return false;
}

void AudioFileOutput::Attach(World& world) {
  AudioMixer& mixer = world.Get<AudioMixer>();
  mixer.SetMuted(options_.mute);
  if (wav_.IsOpen()) mixer.AddSink(wav_);
}

bool AudioFileOutput::Finish(std::ostream& out, std::ostream& err) {
  if (!wav_.IsOpen()) return true;
  // At the 48 kHz named in --audio's help, 72000 frames print as 1.50 s.
  const std::int64_t frames = wav_.FramesWritten();
  std::string error;
  if (!wav_.Finish(error)) {
    err << "quillow: could not write the audio file " << error << "\n";
    return false;
  }
  out << fmt::format("audio: {} ({:.2f} s)\n", options_.audio, static_cast<double>(frames) / MIX_SAMPLE_RATE);
  return true;
}

}  // namespace quillow::app

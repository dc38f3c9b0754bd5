#pragma once
// Writes test sound files (WAV, FLAC, Ogg Vorbis) through libsndfile.
#include <sndfile.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/ClipSamples.h"

namespace quillow::testing {

// format: SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_FLAC | SF_FORMAT_PCM_16,
// SF_FORMAT_OGG | SF_FORMAT_VORBIS, ...
inline bool WriteSoundFile(const std::string& path, const ClipSamples& clip, int format) {
  SF_INFO info{};
  info.samplerate = clip.sampleRate;
  info.channels = clip.channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  const sf_count_t frames = clip.Frames();
  const bool ok = sf_writef_float(file, clip.samples.data(), frames) == frames;
  return sf_close(file) == 0 && ok;
}

}  // namespace quillow::testing

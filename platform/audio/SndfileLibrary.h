#pragma once
// libsndfile, opened when a clip is first decoded rather than when the program starts: it brings
// FLAC, Vorbis, Opus and MPEG decoders with it, which a run that plays nothing need not load.
#include <sndfile.h>

#include <string>

namespace quillow {

struct SndfileLibrary {
  decltype(&::sf_open) Open;
  decltype(&::sf_open_virtual) OpenVirtual;
  decltype(&::sf_readf_float) ReadFloatFrames;
  decltype(&::sf_seek) Seek;
  decltype(&::sf_close) Close;
  decltype(&::sf_strerror) StrError;

  // The library, opened on the first call and kept for the run; nullptr (with the reason in
  // error) when libsndfile is not installed here.
  static const SndfileLibrary* Get(std::string& error);
};

}  // namespace quillow

/*
 * Keeps a sliding window of decoded frames over a long file. Prepare drops what lies before the
 * wanted range and reads chunks until the range is covered or the clip ends; FrameAt then looks
 * frames up by their number in the playback. The window moves forward, so frames once dropped
 * cannot be had again.
 */
#include "platform/audio/ClipStream.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/SndfileLibrary.h"

namespace quillow {

namespace {
constexpr std::int64_t READ_FRAMES = 4096;
}

ClipStream::~ClipStream() {
  std::string error;
  if (file_)
    if (const SndfileLibrary* sf = SndfileLibrary::Get(error)) sf->Close(file_);
}

std::unique_ptr<ClipStream> ClipStream::Open(const std::string& path, bool loop, std::string& error) {
  const SndfileLibrary* sf = SndfileLibrary::Get(error);
  if (!sf) return nullptr;
  SF_INFO info{};
  SNDFILE* file = sf->Open(path.c_str(), SFM_READ, &info);
  if (!file) {
    error = sf->StrError(nullptr);
    return nullptr;
  }
  if (info.channels < 1 || info.channels > ClipDecoder::MAX_CHANNELS ||
      info.samplerate < ClipDecoder::MIN_SAMPLE_RATE || info.samplerate > ClipDecoder::MAX_SAMPLE_RATE) {
    // No stream owns the file yet, so it is closed by hand; after the assignment below the
    // destructor does it.
    sf->Close(file);
    error = "unsupported shape (" + std::to_string(info.channels) + " channels at " + std::to_string(info.samplerate) +
            " Hz)";
    return nullptr;
  }
  std::unique_ptr<ClipStream> stream(new ClipStream());
  stream->file_ = file;
  stream->fileChannels_ = info.channels;
  stream->channels_ = ClipDecoder::FoldedChannels(info.channels);
  stream->sampleRate_ = info.samplerate;
  stream->loop_ = loop;
  stream->raw_.resize(static_cast<std::size_t>(READ_FRAMES * info.channels));
  return stream;
}

bool ClipStream::ReadMore(std::int64_t frames) {
  std::string error;
  const SndfileLibrary* sf = SndfileLibrary::Get(error);
  if (!sf || failed_) return false;
  const std::int64_t want = std::min(frames, READ_FRAMES);
  sf_count_t got = sf->ReadFloatFrames(file_, raw_.data(), want);
  // Something must have been read before the file is rewound, so an empty file ends instead of
  // looping. In a looping file of 10000 frames, playback frame 10000 is the file's frame 0 again.
  if (got <= 0 && loop_ && bufferStart_ + buffered_ > 0) {
    // At the end of a looping clip the next frame is the first one again.
    if (sf->Seek(file_, 0, SEEK_SET) < 0) {
      failed_ = true;
      return false;
    }
    got = sf->ReadFloatFrames(file_, raw_.data(), want);
  }
  if (got <= 0) {
    endFrame_ = bufferStart_ + buffered_;
    return false;
  }
  const std::size_t at = static_cast<std::size_t>(buffered_ * channels_);
  buffer_.resize(at + static_cast<std::size_t>(got * channels_));
  ClipDecoder::FoldFrames(raw_.data(), got, fileChannels_, buffer_.data() + at);
  buffered_ += got;
  return true;
}

// A range beyond the window is reached by reading and dropping in turn. With 0..4096 buffered,
// Prepare(5000, 800) drops all of it, reads 1704 frames up to 5800, then drops 904 so that the
// window starts at 5000.
void ClipStream::Prepare(std::int64_t from, std::int64_t count) {
  while (true) {
    if (from > bufferStart_) {
      const std::int64_t drop = std::min(from - bufferStart_, buffered_);
      buffer_.erase(buffer_.begin(), buffer_.begin() + drop * channels_);
      buffered_ -= drop;
      bufferStart_ += drop;
    }
    const std::int64_t end = bufferStart_ + buffered_;
    if (end >= from + count || end >= endFrame_) return;
    if (!ReadMore(from + count - end)) return;
  }
}

}  // namespace quillow

/*
 * Turns a sound file, from disk or from bytes in memory, into float samples by way of libsndfile.
 * Both decoding paths differ just in how they open the file; they then share one reading loop,
 * which checks the shape, reads in chunks, folds each chunk to at most two channels and gives up
 * past the length limit. Failures come back as null or false with the reason in error, and a file
 * that was opened is closed on success and refusal alike.
 */
#include "platform/audio/ClipDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio/SndfileLibrary.h"

namespace quillow {

namespace {

// The place `at` stays within 0..size: a seek outside is refused and a read is cut to what is
// left. MemoryRead relies on this, since its clamp needs an upper bound that is not negative.
struct MemoryFile {
  std::span<const std::uint8_t> bytes;
  sf_count_t at = 0;
};

sf_count_t MemoryLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }
sf_count_t MemorySeek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  const sf_count_t size = static_cast<sf_count_t>(f->bytes.size());
  // In 100 bytes, -10 from the end gives 90, while 101 from the start returns -1 and leaves the
  // place as it was.
  sf_count_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? f->at + offset : size + offset;
  if (to < 0 || to > size) return -1;
  f->at = to;
  return to;
}
sf_count_t MemoryRead(void* ptr, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  const sf_count_t size = static_cast<sf_count_t>(f->bytes.size());
  const sf_count_t n = std::clamp<sf_count_t>(count, 0, size - f->at);
  if (n > 0) std::memcpy(ptr, f->bytes.data() + f->at, static_cast<std::size_t>(n));
  f->at += n;
  return n;
}
sf_count_t MemoryWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t MemoryTell(void* user) { return static_cast<MemoryFile*>(user)->at; }

bool CheckShape(const SF_INFO& info, std::string& error) {
  if (info.channels < 1 || info.channels > ClipDecoder::MAX_CHANNELS) {
    error = "unsupported channel count " + std::to_string(info.channels);
    return false;
  }
  if (info.samplerate < ClipDecoder::MIN_SAMPLE_RATE || info.samplerate > ClipDecoder::MAX_SAMPLE_RATE) {
    error = "unsupported sample rate " + std::to_string(info.samplerate);
    return false;
  }
  return true;
}

// Reads every frame of an open file, folded to one or two channels.
std::shared_ptr<const ClipSamples> ReadAll(const SndfileLibrary& sf, SNDFILE* file, const SF_INFO& info,
                                           std::string& error) {
  if (!CheckShape(info, error)) return nullptr;
  // At 48000 Hz this is 28,800,000 frames. The limit is held against the frames really read, so a
  // header that promises less cannot get round it.
  const auto maxFrames = static_cast<std::int64_t>(ClipDecoder::MAX_DECODED_SECONDS * info.samplerate);
  auto clip = std::make_shared<ClipSamples>();
  clip->channels = ClipDecoder::FoldedChannels(info.channels);
  clip->sampleRate = info.samplerate;
  // The header's frame count is a promise, not a fact: reserve by it only within the limit.
  if (info.frames > 0 && info.frames <= maxFrames)
    clip->samples.reserve(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(clip->channels));
  constexpr sf_count_t CHUNK = 4096;
  std::vector<float> raw(static_cast<std::size_t>(CHUNK * info.channels));
  std::int64_t total = 0;
  while (true) {
    const sf_count_t got = sf.ReadFloatFrames(file, raw.data(), CHUNK);
    if (got <= 0) break;
    total += got;
    if (total > maxFrames) {
      error = "longer than " + std::to_string(static_cast<int>(ClipDecoder::MAX_DECODED_SECONDS)) + " seconds";
      return nullptr;
    }
    const std::size_t at = clip->samples.size();
    clip->samples.resize(at + static_cast<std::size_t>(got) * static_cast<std::size_t>(clip->channels));
    // The pointer is taken after the resize, which may have moved the samples; `at` is an index
    // and so survives it.
    ClipDecoder::FoldFrames(raw.data(), got, info.channels, clip->samples.data() + at);
  }
  // A clip that is handed out therefore has at least one frame.
  if (total == 0) {
    error = "no sound in it";
    return nullptr;
  }
  return clip;
}

}  // namespace

void ClipDecoder::FoldFrames(const float* in, std::int64_t frames, int channels, float* out) {
  auto clean = [](float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; };
  if (channels <= 2) {
    for (std::int64_t i = 0; i < frames * channels; ++i) out[i] = clean(in[i]);
    return;
  }
  // Even channels to the left, odd ones to the right, each side averaged.
  const int left = (channels + 1) / 2;
  // Three channels give two on the left (0 and 2) and one on the right: 0.6, 0.2, 0.4 becomes 0.5
  // left and 0.2 right. Averaging values already within -1..1 keeps the result there.
  const int right = channels / 2;
  for (std::int64_t f = 0; f < frames; ++f) {
    float l = 0, r = 0;
    for (int c = 0; c < channels; ++c) (c % 2 == 0 ? l : r) += clean(in[f * channels + c]);
    out[f * 2] = l / static_cast<float>(left);
    out[f * 2 + 1] = r / static_cast<float>(right);
  }
}

std::shared_ptr<const ClipSamples> ClipDecoder::DecodeFile(const std::string& path, std::string& error) {
  const SndfileLibrary* sf = SndfileLibrary::Get(error);
  if (!sf) return nullptr;
  // libsndfile wants the format field zero when it opens a file for reading.
  SF_INFO info{};
  SNDFILE* file = sf->Open(path.c_str(), SFM_READ, &info);
  if (!file) {
    // No handle exists after a failed open, so the reason is asked for with null, which gives the
    // library's last open error.
    error = sf->StrError(nullptr);
    return nullptr;
  }
  auto clip = ReadAll(*sf, file, info, error);
  sf->Close(file);
  return clip;
}

std::shared_ptr<const ClipSamples> ClipDecoder::DecodeMemory(std::span<const std::uint8_t> bytes, std::string& error) {
  const SndfileLibrary* sf = SndfileLibrary::Get(error);
  if (!sf) return nullptr;
  // The open file reads through a pointer to this local, so it has to stay in scope until Close.
  MemoryFile memory{bytes};
  SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
  SF_INFO info{};
  SNDFILE* file = sf->OpenVirtual(&io, SFM_READ, &info, &memory);
  if (!file) {
    error = sf->StrError(nullptr);
    return nullptr;
  }
  auto clip = ReadAll(*sf, file, info, error);
  sf->Close(file);
  return clip;
}

bool ClipDecoder::ReadInfo(const std::string& path, ClipFileInfo& out, std::string& error) {
  const SndfileLibrary* sf = SndfileLibrary::Get(error);
  if (!sf) return false;
  SF_INFO info{};
  SNDFILE* file = sf->Open(path.c_str(), SFM_READ, &info);
  if (!file) {
    error = sf->StrError(nullptr);
    return false;
  }
  // Closed before the shape is judged, so a refusal leaves no file open; out is written on success
  // alone.
  sf->Close(file);
  if (!CheckShape(info, error)) return false;
  out = {info.channels, info.samplerate, info.frames};
  return true;
}

}  // namespace quillow

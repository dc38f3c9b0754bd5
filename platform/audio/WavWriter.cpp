/*
 * Streams float samples into a .part file behind a 58-byte header, then renames it into place.
 * Open writes a header for zero frames to reserve the space, Append adds samples and counts
 * frames, and Finish rewrites the header with the final count before it closes and renames. A
 * failed append is remembered, which makes later appends and Finish fail too. A writer destroyed
 * before Finish deletes its partial file.
 */
#include "platform/audio/WavWriter.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace quillow {

namespace {
// Lowest byte first whatever the host's order, as RIFF requires: 58 becomes 3A 00 00 00.
void Put32(std::uint8_t* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put16(std::uint8_t* at, std::uint16_t v) {
  at[0] = static_cast<std::uint8_t>(v);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}
constexpr long HEADER_BYTES = 58;  // RIFF, fmt (18 bytes, IEEE float), fact, data header
}  // namespace

WavWriter::~WavWriter() {
  if (!file_) return;
  std::fclose(file_);
  std::error_code ec;
  std::filesystem::remove(path_ + ".part", ec);
}

bool WavWriter::Open(const std::string& path, int sampleRate, int channels, std::string& error) {
  path_ = path;
  sampleRate_ = sampleRate;
  channels_ = channels;
  frames_ = 0;
  failed_ = false;
  file_ = std::fopen((path + ".part").c_str(), "wb");
  if (!file_) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  if (!WriteHeader()) {
    error = path + ": could not write";
    return false;
  }
  return true;
}

bool WavWriter::WriteHeader() {
  std::uint8_t h[HEADER_BYTES] = {};
  const std::uint64_t dataBytes = static_cast<std::uint64_t>(frames_) * channels_ * 4;
  // The size fields have 32 bits. The cap leaves room for the 50 header bytes added to the RIFF
  // size below: 0xFFFFFF00 + 50 is 0xFFFFFF32 and does not wrap.
  const std::uint32_t data32 = dataBytes > 0xFFFFFF00u ? 0xFFFFFF00u : static_cast<std::uint32_t>(dataBytes);
  std::memcpy(h, "RIFF", 4);
  Put32(h + 4, static_cast<std::uint32_t>(HEADER_BYTES - 8) + data32);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 18);
  Put16(h + 20, 3);  // IEEE float
  Put16(h + 22, static_cast<std::uint16_t>(channels_));
  Put32(h + 24, static_cast<std::uint32_t>(sampleRate_));
  Put32(h + 28, static_cast<std::uint32_t>(sampleRate_ * channels_ * 4));
  Put16(h + 32, static_cast<std::uint16_t>(channels_ * 4));
  Put16(h + 34, 32);
  Put16(h + 36, 0);
  std::memcpy(h + 38, "fact", 4);
  Put32(h + 42, 4);
  Put32(h + 46, static_cast<std::uint32_t>(frames_));
  std::memcpy(h + 50, "data", 4);
  Put32(h + 54, data32);
  // Leaves the position at byte 58, where the first samples go after Open.
  return std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(h, 1, sizeof h, file_) == sizeof h;
}

bool WavWriter::Append(const float* samples, std::int64_t frames) {
  if (!file_ || failed_ || frames <= 0) return file_ && !failed_;
  const auto count = static_cast<std::size_t>(frames * channels_);
  if (std::fwrite(samples, sizeof(float), count, file_) != count) failed_ = true;
  else frames_ += frames;
  return !failed_;
}

bool WavWriter::Finish(std::string& error) {
  if (!file_) {
    error = "no file open";
    return false;
  }
  bool ok = !failed_ && WriteHeader() && std::fflush(file_) == 0;
  // fclose stands first so that the file is closed even after a failure. Its result counts as
  // well, since buffered bytes may fail to be written only then.
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  std::error_code ec;
  if (!ok) {
    error = path_ + ": could not write";
    std::filesystem::remove(path_ + ".part", ec);
    return false;
  }
  std::filesystem::rename(path_ + ".part", path_, ec);
  if (ec) {
    error = path_ + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace quillow

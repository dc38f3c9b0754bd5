// A recording file from anywhere (a bug report's attachment, a file handed to quillow replay):
// refused with a reason, or read with every frame record checked; what reads is written back and
// reads again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/replay/RecordingFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using quillow::RecordingFile;
  std::string error;
  const auto recording = RecordingFile::Decode(std::span(data, size), error);
  QUILLOW_FUZZ_CHECK(recording || !error.empty());
  if (!recording) return 0;
  QUILLOW_FUZZ_CHECK(!recording->runs.empty());
  const auto written = RecordingFile::Encode(*recording);
  const auto again = RecordingFile::Decode(written, error);
  QUILLOW_FUZZ_CHECK(again.has_value());
  QUILLOW_FUZZ_CHECK(RecordingFile::Encode(*again) == written);
  return 0;
}

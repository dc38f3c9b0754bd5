// Sound file bytes as the mixer meets them (a clip in the game's sound folder): ClipDecoder
// decodes them through libsndfile, then a voice plays the clip, looping, at an odd rate.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/audio/ClipDecoder.h"
#include "platform/audio/MixRenderer.h"

using namespace quillow;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto clip = ClipDecoder::DecodeMemory(std::span<const std::uint8_t>(data, size), error);
  if (!clip) {
    QUILLOW_FUZZ_CHECK(!error.empty());
    return 0;
  }
  QUILLOW_FUZZ_CHECK(clip->channels == 1 || clip->channels == 2);
  QUILLOW_FUZZ_CHECK(clip->samples.size() % static_cast<std::size_t>(clip->channels) == 0);
  QUILLOW_FUZZ_CHECK(clip->Frames() > 0);
  QUILLOW_FUZZ_CHECK(clip->sampleRate >= ClipDecoder::MIN_SAMPLE_RATE &&
                     clip->sampleRate <= ClipDecoder::MAX_SAMPLE_RATE);
  QUILLOW_FUZZ_CHECK(clip->Seconds() <= ClipDecoder::MAX_DECODED_SECONDS);
  for (float v : clip->samples) QUILLOW_FUZZ_CHECK(std::isfinite(v) && v >= -1.0f && v <= 1.0f);

  MixRenderer renderer;
  VoiceParams voice;
  voice.number = 1;
  voice.samples = clip.get();
  voice.gain = 1;
  voice.rate = 1.37 * clip->sampleRate / 48000.0;
  voice.loop = true;
  renderer.SetVoices(std::span<const VoiceParams>(&voice, 1));
  std::vector<float> out(512 * 2);
  for (int block = 0; block < 4; ++block) {
    renderer.Render(out.data(), 512);
    for (float v : out) QUILLOW_FUZZ_CHECK(std::isfinite(v) && v >= -1.0f && v <= 1.0f);
  }
  return 0;
}

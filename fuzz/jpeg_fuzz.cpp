// JPEG bytes as a player could put them in the raw data folder, through the texture's decoder:
// a picture decoded in full has exactly its size in pixels, anything else is a failure with a reason.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/FuzzCheck.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const quillow::DecodedImage image = quillow::ImageCodec::Decode(std::span(data, size), quillow::Texture::MAX_SIDE);
  if (image.Ok()) {
    QUILLOW_FUZZ_CHECK(image.width > 0 && image.height > 0);
    QUILLOW_FUZZ_CHECK(image.pixels.size() == static_cast<std::size_t>(image.width) * image.height);
    QUILLOW_FUZZ_CHECK(image.pixels.size() <= quillow::ImageCodec::MAX_PIXELS);
  } else {
    QUILLOW_FUZZ_CHECK(!image.error.empty());
    QUILLOW_FUZZ_CHECK(image.pixels.empty());
  }
  return 0;
}

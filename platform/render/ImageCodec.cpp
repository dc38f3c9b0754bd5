#include "platform/render/ImageCodec.h"

#include <stb_image.h>
#include <stb_image_write.h>
#include <turbojpeg.h>

#include <cstring>
#include <limits>
#include <memory>

namespace quillow {
namespace {

static_assert(sizeof(Color32) == 4, "pixels are handed to the codecs as packed RGBA bytes");

bool SizeFits(std::span<const Color32> pixels, int width, int height) {
  return width > 0 && height > 0 &&
         pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// A compressor handle per thread: making one costs more than encoding a small picture.
struct CompressorDeleter {
  void operator()(void* handle) const { tjDestroy(handle); }
};
tjhandle Compressor() {
  thread_local std::unique_ptr<void, CompressorDeleter> handle(tjInitCompress());
  return handle.get();
}

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> ImageCodec::EncodeJpeg(std::span<const Color32> pixels, int width, int height, int quality) {
  if (!SizeFits(pixels, width, height)) return {};
  tjhandle handle = Compressor();
  if (!handle) return {};
  if (quality < 1) quality = 1;
  if (quality > 100) quality = 100;
  unsigned char* jpeg = nullptr;
  unsigned long jpegSize = 0;
  // Rows are stored from the bottom; the encoder walks them backwards, so nothing is copied.
  const int result = tjCompress2(handle, reinterpret_cast<const unsigned char*>(pixels.data()), width, width * 4,
                                 height, TJPF_RGBA, &jpeg, &jpegSize, TJSAMP_420, quality, TJFLAG_BOTTOMUP);
  std::vector<std::uint8_t> out;
  if (result == 0 && jpeg) out.assign(jpeg, jpeg + jpegSize);
  tjFree(jpeg);
  return out;
}

std::vector<std::uint8_t> ImageCodec::EncodePng(std::span<const Color32> pixels, int width, int height) {
  if (!SizeFits(pixels, width, height)) return {};
  std::vector<std::uint8_t> out;
  // Start at the top row and step backwards through memory: PNG rows run from the top.
  const auto* top = reinterpret_cast<const unsigned char*>(pixels.data() + static_cast<std::size_t>(height - 1) * width);
  if (!stbi_write_png_to_func(AppendBytes, &out, width, height, 4, top, -width * 4)) return {};
  return out;
}

DecodedImage ImageCodec::Decode(std::span<const std::uint8_t> data, int maxSide) {
  DecodedImage image;
  if (data.empty() || data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    image.error = "no image data";
    return image;
  }
  int width = 0, height = 0, channels = 0;
  const int size = static_cast<int>(data.size());
  if (stbi_info_from_memory(data.data(), size, &width, &height, &channels) && (width > maxSide || height > maxSide)) {
    image.error = "image too large";
    return image;
  }
  stbi_uc* decoded = stbi_load_from_memory(data.data(), size, &width, &height, &channels, 4);
  if (!decoded) {
    const char* reason = stbi_failure_reason();
    image.error = reason ? reason : "unreadable image";
    return image;
  }
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * height);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(image.pixels.data() + static_cast<std::size_t>(height - 1 - y) * width,
                decoded + static_cast<std::size_t>(y) * rowBytes, rowBytes);
  stbi_image_free(decoded);
  return image;
}

}  // namespace quillow

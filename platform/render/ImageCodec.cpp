#include "platform/render/ImageCodec.h"

#include <spng.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

namespace quillow {
namespace {

static_assert(sizeof(Color32) == 4, "pixels are handed to the codecs as packed RGBA bytes");

// Chunks other than the pixels are skipped or small in every picture the game reads; a file that
// asks for more is refused instead of held in memory.
constexpr std::size_t PNG_CHUNK_LIMIT = std::size_t{8} * 1024 * 1024;
constexpr std::size_t PNG_CHUNK_CACHE_LIMIT = std::size_t{32} * 1024 * 1024;

bool SizeFits(std::span<const Color32> pixels, int width, int height) {
  return width > 0 && height > 0 && pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// A libjpeg-turbo handle per thread: making one costs more than coding a small picture.
struct TurboDeleter {
  void operator()(void* handle) const { tjDestroy(handle); }
};
tjhandle Compressor() {
  thread_local std::unique_ptr<void, TurboDeleter> handle(tjInitCompress());
  return handle.get();
}
tjhandle Decompressor() {
  thread_local std::unique_ptr<void, TurboDeleter> handle(tjInitDecompress());
  return handle.get();
}

struct SpngDeleter {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngDeleter>;

DecodedImage Failure(std::string reason) {
  DecodedImage image;
  image.error = reason.empty() ? "unreadable image" : std::move(reason);
  return image;
}

// Checks the header's size against the limits; empty when it fits.
std::string SizeProblem(std::uint64_t width, std::uint64_t height, int maxSide) {
  if (width == 0 || height == 0) return "empty image";
  if (width > static_cast<std::uint64_t>(maxSide) || height > static_cast<std::uint64_t>(maxSide) ||
      width * height > ImageCodec::MAX_PIXELS)
    return "image too large";
  return {};
}

void FlipRows(std::vector<Color32>& pixels, int width, int height) {
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top) * width,
                     pixels.begin() + static_cast<std::ptrdiff_t>(top + 1) * width,
                     pixels.begin() + static_cast<std::ptrdiff_t>(bottom) * width);
}

DecodedImage DecodePng(std::span<const std::uint8_t> data, int maxSide) {
  SpngContext ctx(spng_ctx_new(0));
  if (!ctx) return Failure("out of memory");
  spng_set_chunk_limits(ctx.get(), PNG_CHUNK_LIMIT, PNG_CHUNK_CACHE_LIMIT);
  int ret = spng_set_png_buffer(ctx.get(), data.data(), data.size());
  spng_ihdr ihdr{};
  if (ret == 0) ret = spng_get_ihdr(ctx.get(), &ihdr);
  if (ret != 0) return Failure(spng_strerror(ret));
  if (std::string problem = SizeProblem(ihdr.width, ihdr.height, maxSide); !problem.empty())
    return Failure(std::move(problem));

  DecodedImage image;
  image.width = static_cast<int>(ihdr.width);
  image.height = static_cast<int>(ihdr.height);
  std::size_t size = 0;
  ret = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size);
  if (ret != 0) return Failure(spng_strerror(ret));
  if (size != static_cast<std::size_t>(image.width) * image.height * sizeof(Color32))
    return Failure("unexpected image size");
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  ret = spng_decode_image(ctx.get(), image.pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
  if (ret != 0) return Failure(spng_strerror(ret));
  FlipRows(image.pixels, image.width, image.height);
  image.ok = true;
  return image;
}

DecodedImage DecodeJpeg(std::span<const std::uint8_t> data, int maxSide) {
  tjhandle handle = Decompressor();
  if (!handle) return Failure("out of memory");
  if (data.size() > std::numeric_limits<unsigned long>::max()) return Failure("image data too large");
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(handle, data.data(), static_cast<unsigned long>(data.size()), &width, &height, &subsampling,
                          &colourspace) != 0)
    return Failure(tjGetErrorStr2(handle));
  if (width < 0 || height < 0) return Failure("corrupt header");
  if (std::string problem = SizeProblem(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), maxSide);
      !problem.empty())
    return Failure(std::move(problem));

  DecodedImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * height);
  // A warning (a damaged stream the library would patch over) fails the picture as well; a
  // progressive file with an absurd number of scans is refused instead of decoded for minutes.
  const int flags = TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
  if (tjDecompress2(handle, data.data(), static_cast<unsigned long>(data.size()),
                    reinterpret_cast<unsigned char*>(image.pixels.data()), width, width * 4, height, TJPF_RGBA,
                    flags) != 0)
    return Failure(tjGetErrorStr2(handle));
  image.ok = true;
  return image;
}

int AppendBytes(spng_ctx* /*ctx*/, void* user, void* data, std::size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(user);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + length);
  return 0;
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

std::vector<std::uint8_t> ImageCodec::EncodePng(std::span<const Color32> pixels, int width, int height,
                                                bool topRowFirst) {
  if (!SizeFits(pixels, width, height)) return {};
  SpngContext ctx(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!ctx) return {};
  std::vector<std::uint8_t> out;
  // Snapshots are written while a scene runs: the fastest deflate level and no row filters cost
  // a fraction of the default's time for files that stay a fair size on the game's flat colours.
  spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 1);
  spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_DISABLE_FILTERING);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<std::uint32_t>(width);
  ihdr.height = static_cast<std::uint32_t>(height);
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  if (spng_set_png_stream(ctx.get(), AppendBytes, &out) != 0 || spng_set_ihdr(ctx.get(), &ihdr) != 0) return {};
  out.reserve(static_cast<std::size_t>(width) * height);
  if (spng_encode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE) != 0)
    return {};
  // PNG rows run from the top; walk the buffer from whichever end holds the top row, no copy.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(Color32);
  for (int row = 0; row < height; ++row) {
    const int stored = topRowFirst ? row : height - 1 - row;
    const int ret = spng_encode_row(ctx.get(), pixels.data() + static_cast<std::size_t>(stored) * width, rowBytes);
    if (ret == SPNG_EOI) break;
    if (ret != 0) return {};
  }
  return out;
}

ImageFormat ImageCodec::DetectFormat(std::span<const std::uint8_t> data) {
  static constexpr std::uint8_t PNG_MAGIC[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static constexpr std::uint8_t JPEG_MAGIC[] = {0xFF, 0xD8, 0xFF};
  if (data.size() >= sizeof PNG_MAGIC && std::equal(std::begin(PNG_MAGIC), std::end(PNG_MAGIC), data.begin()))
    return ImageFormat::Png;
  if (data.size() >= sizeof JPEG_MAGIC && std::equal(std::begin(JPEG_MAGIC), std::end(JPEG_MAGIC), data.begin()))
    return ImageFormat::Jpeg;
  return ImageFormat::Unknown;
}

DecodedImage ImageCodec::Decode(std::span<const std::uint8_t> data, int maxSide) {
  if (data.empty()) return Failure("no image data");
  switch (DetectFormat(data)) {
    case ImageFormat::Png:
      return DecodePng(data, maxSide);
    case ImageFormat::Jpeg:
      return DecodeJpeg(data, maxSide);
    case ImageFormat::Unknown:
      break;
  }
  return Failure("not a PNG or JPEG image");
}

}  // namespace quillow

#pragma once
// The image codecs behind textures: JPEG through libjpeg-turbo, PNG through libspng, both ways.
// Pixels are 8-bit RGBA rows from the bottom, the way textures keep them, and are read in place.
//
// Decoding takes data from outside the game (the raw data folder, anything a player can put
// there), so the format is told by its first bytes, only PNG and JPEG are read, and a picture
// larger than the budget is refused from its header, before any pixel memory is taken.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/render/Color32.h"

namespace quillow {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;  // row by row from the bottom
  bool ok = false;              // decoded in full; anything else is a failure, whatever the reason
  std::string error;            // why decoding failed; never empty on failure
  bool Ok() const { return ok; }
};

enum class ImageFormat { Unknown, Png, Jpeg };

class ImageCodec {
 public:
  // The most pixels a decoded picture may hold: 32 Mpx (128 MiB of RGBA), far above any picture
  // of the game, far below what a hostile header can ask for.
  static constexpr std::size_t MAX_PIXELS = std::size_t{32} * 1024 * 1024;

  // Quality is brought into 1..100. Empty on failure or for an empty picture.
  static std::vector<std::uint8_t> EncodeJpeg(std::span<const Color32> pixels, int width, int height, int quality);
  // A whole PNG with alpha, written for speed (see ImageCodec.cpp). Rows from the bottom unless
  // topRowFirst says the buffer starts with the picture's top row.
  static std::vector<std::uint8_t> EncodePng(std::span<const Color32> pixels, int width, int height,
                                             bool topRowFirst = false);
  // The format by its magic bytes.
  static ImageFormat DetectFormat(std::span<const std::uint8_t> data);
  // Pictures with a side above maxSide or more than MAX_PIXELS pixels are refused before any
  // pixel is decoded. Any decoder error or warning fails the whole picture.
  static DecodedImage Decode(std::span<const std::uint8_t> data, int maxSide);
};

}  // namespace quillow

#pragma once
// The image codecs behind textures: JPEG through libjpeg-turbo, PNG through stb_image_write,
// and decoding of PNG and JPEG through stb_image. Pixels are 8-bit RGBA rows from the bottom,
// the way textures keep them, and are read in place.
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
  std::string error;            // why decoding failed; empty on success
  bool Ok() const { return error.empty(); }
};

class ImageCodec {
 public:
  // Quality is brought into 1..100. Empty on failure or for an empty picture.
  static std::vector<std::uint8_t> EncodeJpeg(std::span<const Color32> pixels, int width, int height, int quality);
  static std::vector<std::uint8_t> EncodePng(std::span<const Color32> pixels, int width, int height);
  // Pictures with a side above maxSide are refused before any pixel is decoded.
  static DecodedImage Decode(std::span<const std::uint8_t> data, int maxSide);
};

}  // namespace quillow

#include <gtest/gtest.h>

#include <turbojpeg.h>
#include <algorithm>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/AlphaTiles.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Texture.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {
namespace {

constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 GREEN{0, 255, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};
constexpr Color32 WHITE{255, 255, 255, 255};
constexpr Color32 CLEAR{0, 0, 0, 0};

// A 3 x 2 PNG made outside the engine. Its top row (first in the file) is red, green, blue;
// its bottom row white, transparent black and (10, 20, 30, 128).
const std::vector<std::uint8_t> PNG_3X2 = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x9d, 0x74, 0x66, 0x1a, 0x00,
    0x00, 0x00, 0x1a, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x19,
    0xfe, 0x03, 0x49, 0x20, 0x60, 0x00, 0x02, 0x2e, 0x11, 0xb9, 0x06, 0x00, 0x9c, 0x9e, 0x0a, 0xb3, 0x25,
    0x08, 0x9c, 0xb7, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// For JPEG results, which are lossy. Alpha is left out of the comparison. The channels widen to
// int before the subtraction, so a negative difference does not wrap, and the casts print numbers
// instead of characters.
void ExpectNear(Color32 actual, Color32 expected, int tolerance) {
  EXPECT_LE(std::abs(actual.r - expected.r), tolerance) << int(actual.r) << " vs " << int(expected.r);
  EXPECT_LE(std::abs(actual.g - expected.g), tolerance) << int(actual.g) << " vs " << int(expected.g);
  EXPECT_LE(std::abs(actual.b - expected.b), tolerance) << int(actual.b) << " vs " << int(expected.b);
}

class TextureTest : public WorldFixture {};

TEST_F(TextureTest, PixelsWrittenOneByOneReadBackAndStayInside) {
  Texture texture(4, 3);
  EXPECT_EQ(texture.Width(), 4);
  EXPECT_EQ(texture.Height(), 3);
  EXPECT_EQ(texture.GetPixel(2, 1), CLEAR);

  texture.SetPixel(0, 0, RED);
  texture.SetPixel(3, 2, BLUE);
  texture.SetPixel(4, 0, GREEN);   // outside: ignored
  texture.SetPixel(-1, 2, GREEN);  // outside: ignored
  EXPECT_EQ(texture.GetPixel(0, 0), RED);
  EXPECT_EQ(texture.GetPixel(3, 2), BLUE);
  // Row by row from the bottom: (3, 2) is the last entry.
  const std::vector<Color32> all = texture.GetPixels32();
  ASSERT_EQ(all.size(), 12u);
  EXPECT_EQ(all.front(), RED);
  EXPECT_EQ(all.back(), BLUE);
  // The two corners were checked above; the ten entries between them must still be clear, which
  // shows that the writes outside did not land in a neighbouring row.
  for (std::size_t i = 1; i + 1 < all.size(); ++i) EXPECT_EQ(all[i], CLEAR) << i;
}

TEST_F(TextureTest, ReadsOutsideFollowTheWrapMode) {
  Texture texture(3, 2);
  texture.SetPixel(0, 0, RED);
  texture.SetPixel(2, 0, GREEN);
  texture.SetPixel(0, 1, BLUE);
  struct Case {
    TextureWrapMode mode;
    int x, y;
    Color32 expected;
  };
  // In a 3 x 2 texture Repeat takes the coordinate modulo the size: x = -1 becomes 2, and (6, 4)
  // becomes (0, 0). Clamp stops at the nearest edge: x = 9 becomes 2 and y = 7 becomes 1.
  const Case cases[] = {
      {TextureWrapMode::Repeat, -1, 0, GREEN}, {TextureWrapMode::Repeat, 3, 0, RED},
      {TextureWrapMode::Repeat, 0, -1, BLUE},  {TextureWrapMode::Repeat, 6, 4, RED},
      {TextureWrapMode::Clamp, -5, 0, RED},    {TextureWrapMode::Clamp, 9, 0, GREEN},
      {TextureWrapMode::Clamp, 0, 7, BLUE},    {TextureWrapMode::Clamp, -1, -1, RED},
  };
  for (const Case& c : cases) {
    texture.SetWrapMode(c.mode);
    EXPECT_EQ(texture.GetPixel(c.x, c.y), c.expected) << "at " << c.x << ", " << c.y;
  }
}

TEST_F(TextureTest, BilinearReadsBlendNeighboursAndHitTexelCentresExactly) {
  Texture texture(2, 1);
  texture.SetWrapMode(TextureWrapMode::Clamp);
  texture.SetPixel(0, 0, {0, 0, 0, 255});
  texture.SetPixel(1, 0, {255, 255, 255, 255});
  // With two texels the centres lie at u = 0.25 and 0.75; 0.5 is midway and blends both equally.
  EXPECT_FLOAT_EQ(texture.GetPixelBilinear(0.25f, 0.5f).r, 0.0f);
  EXPECT_FLOAT_EQ(texture.GetPixelBilinear(0.75f, 0.5f).r, 1.0f);
  EXPECT_NEAR(texture.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-6);
  EXPECT_FLOAT_EQ(texture.GetPixelBilinear(0.0f, 0.5f).r, 0.0f);  // clamped, no bleed from the right
  texture.SetWrapMode(TextureWrapMode::Repeat);
  EXPECT_NEAR(texture.GetPixelBilinear(0.0f, 0.5f).r, 0.5f, 1e-6);  // half from the far side
}

TEST_F(TextureTest, WholeBlockWriteNeedsExactlyOnePixelPerTexel) {
  Texture texture(2, 2);
  // Entry y * 2 + x belongs to texel (x, y), with the bottom row first.
  const std::vector<Color32> block = {RED, GREEN, BLUE, WHITE};
  ASSERT_TRUE(texture.SetPixels32(block));
  EXPECT_EQ(texture.GetPixel(0, 0), RED);
  EXPECT_EQ(texture.GetPixel(1, 0), GREEN);
  EXPECT_EQ(texture.GetPixel(0, 1), BLUE);
  EXPECT_EQ(texture.GetPixel(1, 1), WHITE);

  // A block of the wrong length is refused as a whole: nothing of it is written, even where it
  // would cover part of the texture.
  for (std::size_t size : {0u, 3u, 5u}) {
    const std::vector<Color32> wrong(size, CLEAR);
    EXPECT_FALSE(texture.SetPixels32(wrong)) << size;
    EXPECT_EQ(texture.GetPixels32(), block) << size;
  }
  EXPECT_TRUE(LogContains("Texture.SetPixels32"));
}

TEST_F(TextureTest, RectangleBlockWriteTouchesOnlyItsRectangle) {
  Texture texture(4, 4);
  // 2 x 2 block at (1, 2): its first row goes to y = 2, its second to y = 3.
  ASSERT_TRUE(texture.SetPixels32(1, 2, 2, 2, std::vector<Color32>{RED, GREEN, BLUE, WHITE}));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      Color32 expected = CLEAR;
      if (x == 1 && y == 2) expected = RED;
      if (x == 2 && y == 2) expected = GREEN;
      if (x == 1 && y == 3) expected = BLUE;
      if (x == 2 && y == 3) expected = WHITE;
      EXPECT_EQ(texture.GetPixel(x, y), expected) << x << ", " << y;
    }

  struct Case {
    int x, y, w, h;
    std::size_t count;
  };
  const Case refused[] = {
      {3, 0, 2, 1, 2},   // leaves on the right
      {0, 3, 1, 2, 2},   // leaves at the top
      {-1, 0, 1, 1, 1},  // starts outside
      {0, 0, 2, 2, 3},   // too few pixels
      {0, 0, 2, 2, 5},   // too many pixels
  };
  // Compared after each refusal, so that a partly written rectangle would be noticed.
  const std::vector<Color32> before = texture.GetPixels32();
  for (const Case& c : refused) {
    EXPECT_FALSE(texture.SetPixels32(c.x, c.y, c.w, c.h, std::vector<Color32>(c.count, RED)))
        << c.x << ", " << c.y << " " << c.w << " x " << c.h;
    EXPECT_EQ(texture.GetPixels32(), before);
  }
}

TEST_F(TextureTest, FloatColoursAreQuantisedWithHalvesToEven) {
  struct Case {
    float value;
    std::uint8_t expected;
  };
  const Case cases[] = {{0.0f, 0},       {1.0f, 255},       {-0.5f, 0},  {1.5f, 255},
                        {2.5f / 255, 2}, {3.5f / 255, 4},   {0.5f, 128},  // 127.5 goes to the even 128
                        {0.2f, 51},      {std::nanf(""), 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(Color32::FromColor({c.value, 0, 0, 1}).r, c.expected) << c.value;
  }
  Texture texture(1, 1);
  ASSERT_TRUE(texture.SetPixels(std::vector<Color>{{1, 0.5f, 0, 0.2f}}));
  EXPECT_EQ(texture.GetPixel(0, 0), (Color32{255, 128, 0, 51}));
}

TEST_F(TextureTest, UploadsAreCountedAndTheScreenSeesOnlyUploadedPixels) {
  Texture texture(2, 1);
  // This total is static and not tied to one texture, so only its growth during the test is
  // compared.
  const std::int64_t totalBefore = Texture::TotalApplyCount();
  EXPECT_TRUE(texture.UploadedPixels().empty());

  texture.SetPixel(0, 0, RED);
  texture.Apply();
  texture.SetPixel(0, 0, GREEN);  // not uploaded yet
  ASSERT_EQ(texture.UploadedPixels().size(), 2u);
  EXPECT_EQ(texture.UploadedPixels()[0], RED);

  texture.Apply(false);
  EXPECT_EQ(texture.UploadedPixels()[0], GREEN);
  EXPECT_EQ(texture.ApplyCount(), 2);
  EXPECT_EQ(world().Get<RenderStats>().textureUploads, 2);
  EXPECT_EQ(Texture::TotalApplyCount() - totalBefore, 2);

  // A fresh run counts from zero; the texture keeps its own count.
  NewWorld();
  // The same texture reports to the new world: the statistics there show 1 while the texture's own
  // count goes on from 2 to 3.
  texture.Apply();
  EXPECT_EQ(world().Get<RenderStats>().textureUploads, 1);
  EXPECT_EQ(texture.ApplyCount(), 3);
}

TEST_F(TextureTest, JpegOfAKnownTextureDecodesToItsSizeAndColours) {
  // Top half red, bottom half blue, and a white column on the left: orientation shows.
  Texture texture(64, 32);
  // Rows count from the bottom here, so y >= 16 is the upper half; the white column wins over both
  // colours.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) texture.SetPixel(x, y, x < 16 ? WHITE : (y >= 16 ? RED : BLUE));
  const std::vector<std::uint8_t> jpeg = texture.EncodeToJPG(75);
  ASSERT_GT(jpeg.size(), 4u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);

  // Decoding with the library directly means that a flip shared by the engine's encoder and
  // decoder could not cancel out unnoticed.
  tjhandle decoder = tjInitDecompress();
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  ASSERT_EQ(tjDecompressHeader3(decoder, jpeg.data(), jpeg.size(), &width, &height, &subsampling, &colourspace), 0);
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 32);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  ASSERT_EQ(tjDecompress2(decoder, jpeg.data(), jpeg.size(), rgba.data(), width, width * 4, height, TJPF_RGBA, 0), 0);
  tjDestroy(decoder);
  // Decoded rows run from the top.
  auto at = [&](int x, int rowFromTop) {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(rowFromTop) * width + x) * 4];
    return Color32{p[0], p[1], p[2], 255};
  };
  // The points lie well inside their areas, since JPEG smears colours near an edge: column 40 is
  // clear of the white strip, and row 4 is in the upper half.
  ExpectNear(at(40, 4), RED, 12);
  ExpectNear(at(40, 28), BLUE, 12);
  ExpectNear(at(4, 16), WHITE, 12);

  // The engine's own decoder reads it back the right way up as well.
  Texture loaded(1, 1);
  ASSERT_TRUE(loaded.LoadImage(jpeg));
  EXPECT_EQ(loaded.Width(), 64);
  EXPECT_EQ(loaded.Height(), 32);
  ExpectNear(loaded.GetPixel(40, 28), RED, 12);
  ExpectNear(loaded.GetPixel(40, 3), BLUE, 12);
}

TEST_F(TextureTest, JpegQualityTradesSizeAndEmptyTexturesEncodeToNothing) {
  Texture texture(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      texture.SetPixel(x, y,
                       {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>((x * y) & 255),
                        static_cast<std::uint8_t>(y * 4), 255});
  EXPECT_LT(texture.EncodeToJPG(10).size(), texture.EncodeToJPG(95).size());
  EXPECT_EQ(texture.EncodeToJPG(-3), texture.EncodeToJPG(1));  // brought into range
  EXPECT_TRUE(Texture(0, 0).EncodeToJPG(75).empty());
  EXPECT_TRUE(Texture(0, 5).EncodeToPNG().empty());
}

TEST_F(TextureTest, PngLoadsWithItsSizeAndPixelsAndIsUploaded) {
  Texture texture(8, 8);
  texture.SetName("Piece");
  ASSERT_TRUE(texture.LoadImage(PNG_3X2));
  EXPECT_EQ(texture.Width(), 3);
  EXPECT_EQ(texture.Height(), 2);
  // The file's top row is the texture's row y = 1.
  EXPECT_EQ(texture.GetPixel(0, 1), RED);
  EXPECT_EQ(texture.GetPixel(1, 1), GREEN);
  EXPECT_EQ(texture.GetPixel(2, 1), BLUE);
  EXPECT_EQ(texture.GetPixel(0, 0), WHITE);
  EXPECT_EQ(texture.GetPixel(1, 0), CLEAR);
  EXPECT_EQ(texture.GetPixel(2, 0), (Color32{10, 20, 30, 128}));
  // LoadImage uploads by itself, so the count is 1 without a call to Apply.
  EXPECT_EQ(texture.ApplyCount(), 1);
  EXPECT_EQ(texture.UploadedWidth(), 3);
  EXPECT_EQ(texture.Name(), "Piece");
}

TEST_F(TextureTest, UnreadableImageLeavesTheTextureAsItWasAndSaysSo) {
  // Forty bytes end within the type field of the pixel chunk: 33 bytes of signature and header, 4
  // of length and 3 of the 4 type letters.
  std::vector<std::uint8_t> truncated(PNG_3X2.begin(), PNG_3X2.begin() + 40);
  std::vector<std::uint8_t> corrupt = PNG_3X2;
  // Index 41 is the first data byte of that chunk, 33 + 8, so its length and type stay intact and
  // only the contents are damaged.
  for (std::size_t i = 41; i < 60; ++i) corrupt[i] ^= 0x5A;  // inside the compressed pixels
  const std::vector<std::vector<std::uint8_t>> cases = {
      {}, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, truncated, corrupt};
  for (const auto& data : cases) {
    Texture texture(2, 2);
    texture.SetPixel(1, 1, GREEN);
    // Cleared for each input, so a message left by the one before cannot satisfy the check below.
    world().Log().Clear();
    EXPECT_FALSE(texture.LoadImage(data)) << data.size() << " bytes";
    EXPECT_EQ(texture.Width(), 2);
    EXPECT_EQ(texture.Height(), 2);
    EXPECT_EQ(texture.GetPixel(1, 1), GREEN);
    EXPECT_EQ(texture.GetPixel(0, 0), CLEAR);
    EXPECT_EQ(texture.ApplyCount(), 0);
    EXPECT_TRUE(LogContains("Texture.LoadImage: could not decode the image")) << data.size() << " bytes";
  }
}

TEST_F(TextureTest, PngEncodingKeepsEveryPixelAndTheTopRowFirst) {
  Texture texture(3, 2);
  ASSERT_TRUE(texture.SetPixels32(std::vector<Color32>{WHITE, CLEAR, {10, 20, 30, 128}, RED, GREEN, BLUE}));
  const std::vector<std::uint8_t> png = texture.EncodeToPNG();
  ASSERT_FALSE(png.empty());
  // The file itself, read back by the decoder: rows from the top in the file, the bottom in memory.
  const DecodedImage decoded = ImageCodec::Decode(png, Texture::MAX_SIDE);
  ASSERT_TRUE(decoded.Ok()) << decoded.error;
  EXPECT_EQ(decoded.width, 3);
  EXPECT_EQ(decoded.height, 2);
  EXPECT_EQ(decoded.pixels, (std::vector<Color32>{WHITE, CLEAR, {10, 20, 30, 128}, RED, GREEN, BLUE}));
  // Rows given from the top come out the same.
  EXPECT_EQ(ImageCodec::EncodePng(std::vector<Color32>{RED, GREEN, BLUE, WHITE, CLEAR, {10, 20, 30, 128}}, 3, 2, true),
            png);
}

// The PNG above with one more chunk after its header: type, data and a checksum of both.
std::vector<std::uint8_t> WithChunkAfterHeader(const std::string& type, const std::string& data) {
  // A PNG chunk is a 4-byte length that counts the data alone, a 4-byte type, the data and a
  // 4-byte checksum, with numbers stored high byte first.
  std::vector<std::uint8_t> chunk;
  const auto put32 = [&chunk](std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<std::uint8_t>(v >> shift));
  };
  put32(static_cast<std::uint32_t>(data.size()));
  chunk.insert(chunk.end(), type.begin(), type.end());
  chunk.insert(chunk.end(), data.begin(), data.end());
  std::uint32_t crc = 0xFFFFFFFFu;
  // The CRC-32 runs over type and data, so it starts at 4 to skip the length. 0u - (crc & 1u) is a
  // mask of ones when the low bit is set and 0 otherwise, which applies the polynomial without a
  // branch. The inversion that ends a CRC-32 follows when it is stored.
  for (std::size_t i = 4; i < chunk.size(); ++i) {
    crc ^= chunk[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  put32(~crc);
  std::vector<std::uint8_t> png = PNG_3X2;
  png.insert(png.begin() + 33, chunk.begin(), chunk.end());  // 8 bytes of signature, 25 of header
  return png;
}

// The 3 x 2 PNG claiming another size in its header (checksum mended, pixels left as they were).
std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> png = PNG_3X2;
  // Width starts at 16, after 8 bytes of signature, 4 of length and 4 of type, and height at 20.
  // For 16384 = 0x4000 the four bytes are 00, 00, 40 and 00.
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
  }
  std::uint32_t crc = 0xFFFFFFFFu;
  // Covers the type and the 13 header bytes, 12 to 28; the checksum itself sits at 29. Unless it
  // is renewed, a decoder could refuse the file for its checksum and not for its size.
  for (std::size_t i = 12; i < 29; ++i) {
    crc ^= png[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<std::uint8_t>(~crc >> (24 - 8 * i));
  return png;
}

// A small JPEG whose frame header claims another size.
std::vector<std::uint8_t> JpegClaiming(int width, int height) {
  Texture texture(16, 16);
  std::vector<std::uint8_t> jpeg = texture.EncodeToJPG(75);
  // Searches for FF C0, the baseline frame header. After the two marker bytes come 2 of length and
  // 1 of precision, so height lies at i + 5 and width at i + 7, high byte first: 12000 = 0x2EE0 is
  // written as 2E, E0. The bound keeps i + 8 inside the data.
  for (std::size_t i = 2; i + 8 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[i + 6] = static_cast<std::uint8_t>(height);
      jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[i + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  return jpeg;
}

TEST_F(TextureTest, ImagesThatAreNotPlainPngOrJpegOrTooLargeAreRefusedWithTheirReason) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> data;
    const char* reason;
  };
  const std::vector<Case> cases = {
      // An unknown critical chunk whose type starts with a zero byte: the decoder fails with no
      // reason of its own, which must not read as success.
      {"zero-byte chunk type", WithChunkAfterHeader(std::string("\0bcd", 4), "xy"), ""},
      {"unknown critical chunk", WithChunkAfterHeader("ABCD", "xy"), ""},
      {"BMP",
       {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 32, 0},
       "not a PNG or JPEG image"},
      {"PNM", {'P', '6', '\n', '1', ' ', '1', '\n', '2', '5', '5', '\n', 1, 2, 3}, "not a PNG or JPEG image"},
      {"GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'}, "not a PNG or JPEG image"},
      // Headers asking for more pixels than any picture of the game: refused before decoding.
      {"PNG of 16384 x 16384", PngClaiming(16384, 16384), "image too large"},
      {"PNG of 16385 x 1", PngClaiming(16385, 1), "image too large"},
      {"JPEG of 12000 x 12000", JpegClaiming(12000, 12000), "image too large"},
  };
  for (const Case& c : cases) {
    Texture texture(2, 2);
    texture.SetPixel(1, 1, GREEN);
    world().Log().Clear();
    EXPECT_FALSE(texture.LoadImage(c.data)) << c.what;
    EXPECT_EQ(texture.Width(), 2) << c.what;
    EXPECT_EQ(texture.GetPixel(1, 1), GREEN) << c.what;
    EXPECT_EQ(texture.ApplyCount(), 0) << c.what;
    EXPECT_TRUE(LogContains(std::string("Texture.LoadImage: could not decode the image (") + c.reason)) << c.what;
    const DecodedImage decoded = ImageCodec::Decode(c.data, Texture::MAX_SIDE);
    EXPECT_FALSE(decoded.error.empty()) << c.what;
    EXPECT_TRUE(decoded.pixels.empty()) << c.what;
  }
  // A known ancillary chunk the decoder may skip keeps the picture readable.
  Texture texture(1, 1);
  EXPECT_TRUE(texture.LoadImage(WithChunkAfterHeader("tEXt", std::string("Title\0Piece", 11))));
  EXPECT_EQ(texture.GetPixel(0, 1), RED);
}

TEST_F(TextureTest, SizesAndFlagsAreKept) {
  Texture plain(256, 64, false, true);
  EXPECT_FALSE(plain.HasMipmaps());
  EXPECT_EQ(plain.MipmapCount(), 1);
  EXPECT_TRUE(plain.IsLinear());
  Texture mipped(256, 64);
  EXPECT_EQ(mipped.MipmapCount(), 9);  // 256, 128, ..., 1
  EXPECT_EQ(mipped.GetFilterMode(), FilterMode::Bilinear);
  // Sizes out of range are brought to the nearest limit instead of failing.
  EXPECT_EQ(Texture(-4, 3).Width(), 0);
  EXPECT_EQ(Texture(Texture::MAX_SIDE + 1, 1).Width(), Texture::MAX_SIDE);

  mipped.SetPixel(0, 0, RED);
  mipped.Reinitialize(5, 7);
  EXPECT_EQ(mipped.Width(), 5);
  EXPECT_EQ(mipped.GetPixels32().size(), 35u);
  EXPECT_EQ(mipped.GetPixel(0, 0), CLEAR);
}

TEST_F(TextureTest, AnUploadKeepsItsSerialOnlyWhileThePictureStaysTheSame) {
  Texture a(4, 3, false), b(4, 3, false);
  EXPECT_EQ(a.UploadSerial(), 0u);
  a.Apply();
  b.Apply();
  const std::uint64_t first = a.UploadSerial();
  EXPECT_NE(first, 0u);
  EXPECT_NE(b.UploadSerial(), first);  // the same pixels in another texture: a serial of its own
  // Uploading unchanged pixels adds to the count but keeps the serial, so the serial tells whether
  // the picture changed, not how often it was uploaded.
  a.Apply();
  EXPECT_EQ(a.UploadSerial(), first);
  EXPECT_EQ(a.ApplyCount(), 2);
  // One step in one channel, at alpha 0, is hardly a visible change, and still enough for a new
  // serial once uploaded.
  a.SetPixel(3, 2, {1, 0, 0, 0});
  EXPECT_EQ(a.UploadSerial(), first);  // not uploaded yet
  a.Apply();
  EXPECT_NE(a.UploadSerial(), first);
  // Texel (3, 2) is entry 2 * 4 + 3 = 11.
  EXPECT_EQ(a.UploadedPixels()[11].r, 1);
  const std::uint64_t second = a.UploadSerial();
  a.Reinitialize(3, 4);  // the same number of pixels, all clear, in another shape
  a.Apply();
  EXPECT_NE(a.UploadSerial(), second);
  EXPECT_EQ(a.UploadedWidth(), 3);
}

// An uploaded picture that is not written again is kept once: the CPU-side pixels read the
// uploaded ones. Every way of writing still leaves the screen's picture alone until the next
// upload, also through a span of MutablePixels kept from before an upload and written after it.
TEST_F(TextureTest, AnUploadedPictureIsKeptOnceAndWritesReachTheScreenOnlyWhenUploaded) {
  static constexpr Color32 BLUE{0, 0, 255, 255};
  struct Write {
    const char* how;
    void (*write)(Texture&);
  };
  const Write writes[] = {
      {"one pixel", [](Texture& t) { t.SetPixel(1, 0, BLUE); }},
      {"all pixels",
       [](Texture& t) {
         t.SetPixels32(std::vector<Color32>{RED, BLUE, RED, RED});
       }},
      {"a block", [](Texture& t) { t.SetPixels32(1, 0, 1, 1, std::vector<Color32>{BLUE}); }},
      {"float colours",
       [](Texture& t) {
         t.SetPixels(std::vector<Color>{{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}});
       }},
      {"through MutablePixels", [](Texture& t) { t.MutablePixels()[1] = BLUE; }},
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(w.how);
    Texture texture(2, 2, false);
    ASSERT_TRUE(texture.SetPixels32(std::vector<Color32>(4, RED)));
    texture.Apply();
    EXPECT_EQ(texture.Pixels().data(), texture.UploadedPixels().data()) << "kept twice";
    EXPECT_EQ(texture.GetPixel(1, 0), RED);
    const std::uint64_t serial = texture.UploadSerial();
    w.write(texture);
    EXPECT_EQ(texture.GetPixel(1, 0), BLUE);
    EXPECT_EQ(texture.UploadedPixels()[1], RED) << "reached the screen without an upload";
    EXPECT_EQ(texture.UploadSerial(), serial);
    texture.Apply();
    EXPECT_EQ(texture.UploadedPixels()[1], BLUE);
    EXPECT_NE(texture.UploadSerial(), serial);
    EXPECT_EQ(texture.GetPixels32(), (std::vector<Color32>{RED, BLUE, RED, RED}));
  }
  // A span kept from MutablePixels, written after the uploads (the fog of war's way).
  Texture kept(2, 1, false);
  const std::span<Color32> pixels = kept.MutablePixels();
  pixels[0] = RED;
  kept.Apply();
  pixels[0] = GREEN;
  EXPECT_EQ(kept.UploadedPixels()[0], RED);
  EXPECT_EQ(kept.GetPixel(0, 0), GREEN);
  kept.Apply();
  EXPECT_EQ(kept.UploadedPixels()[0], GREEN);
  pixels[0] = RED;
  EXPECT_EQ(kept.UploadedPixels()[0], GREEN);
}

// A texture written through a kept span and uploaded again copies only the rows from the first
// changed one to the last, and works out only their tiles again: the picture, its opacity and
// its tiles must be those a fresh upload of the same pixels has, whichever rows changed.
TEST_F(TextureTest, AnUploadOfSomeChangedRowsIsTheUploadOfTheWholePicture) {
  struct Change {
    const char* what;
    int firstRow, lastRow;
    std::uint8_t alpha;
    bool wholeRows;
  };
  const Change changes[] = {
      {"one opaque row on a tile's edge", 16, 16, 255, false},
      {"one row below a tile's edge", 7, 7, 128, false},
      {"a clear patch in the middle", 9, 14, 0, false},
      {"the first row", 0, 0, 0, false},
      {"the last rows", 37, 39, 128, false},
      {"opaque everywhere", 0, 39, 255, true},
      {"one clear row in an opaque picture", 20, 20, 0, false},
  };
  Texture texture(33, 40, false);
  const std::span<Color32> pixels = texture.MutablePixels();
  texture.Apply();
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    for (int y = change.firstRow; y <= change.lastRow; ++y)
      for (int x = change.wholeRows ? 0 : 3; x < (change.wholeRows ? 33 : 29); ++x)
        pixels[static_cast<std::size_t>(y) * 33 + x] = {40, 50, 60, change.alpha};
    const std::uint64_t serial = texture.UploadSerial();
    texture.Apply();
    EXPECT_NE(texture.UploadSerial(), serial);
    Texture fresh(33, 40, false);
    fresh.SetPixels32(texture.Pixels());
    fresh.Apply();
    EXPECT_TRUE(
        std::equal(fresh.UploadedPixels().begin(), fresh.UploadedPixels().end(), texture.UploadedPixels().begin()));
    EXPECT_EQ(texture.UploadedIsOpaque(), fresh.UploadedIsOpaque());
    const AlphaTiles& got = texture.UploadedAlphaTiles();
    const AlphaTiles& want = fresh.UploadedAlphaTiles();
    ASSERT_EQ(got.Empty(), want.Empty());
    if (want.Empty()) continue;
    ASSERT_EQ(got.Columns(), want.Columns());
    ASSERT_EQ(got.Rows(), want.Rows());
    EXPECT_TRUE(std::equal(want.Data(), want.Data() + want.Columns() * want.Rows(), got.Data()));
  }
}

// ApplyRows compares and copies only the rows it is told may have changed; a texture whose
// pixels are not lent (or a first upload) is uploaded whole as Apply does.
TEST_F(TextureTest, AnUploadOfNamedRowsTakesWhatChangedInThem) {
  Texture texture(4, 6, false);
  const std::span<Color32> pixels = texture.MutablePixels();
  texture.ApplyRows(2, 3);  // the first upload: the whole picture
  EXPECT_EQ(texture.UploadedPixels().size(), 24u);
  pixels[2 * 4 + 1] = RED;
  pixels[3 * 4 + 2] = GREEN;
  const std::uint64_t serial = texture.UploadSerial();
  texture.ApplyRows(1, 4);
  EXPECT_NE(texture.UploadSerial(), serial);
  EXPECT_EQ(texture.UploadedPixels()[2 * 4 + 1], RED);
  EXPECT_EQ(texture.UploadedPixels()[3 * 4 + 2], GREEN);
  EXPECT_FALSE(texture.UploadedIsOpaque());
  EXPECT_EQ(texture.UploadedAlphaTiles().Columns(), 1);
  const std::uint64_t second = texture.UploadSerial();
  texture.ApplyRows(0, 5);  // nothing changed
  EXPECT_EQ(texture.UploadSerial(), second);
  EXPECT_EQ(texture.ApplyCount(), 3);
  Texture plain(2, 2, false);
  plain.SetPixel(0, 0, RED);
  plain.Apply();
  plain.SetPixel(1, 1, GREEN);
  plain.ApplyRows(0, 0);  // not lent: uploaded whole
  EXPECT_EQ(plain.UploadedPixels()[3], GREEN);
}

// Named columns too: within the named rows only those columns are compared and copied, and the
// alpha tiles that read them worked out again; a change there is uploaded (also on the named
// columns' edges), and nothing changed there keeps the serial.
TEST_F(TextureTest, AnUploadOfNamedRowsAndColumnsTakesWhatChangedInThem) {
  Texture texture(20, 12, false);
  const std::span<Color32> pixels = texture.MutablePixels();
  texture.Apply();
  pixels[3 * 20 + 5] = RED;     // the first named column
  pixels[4 * 20 + 11] = GREEN;  // the last
  const std::uint64_t serial = texture.UploadSerial();
  texture.ApplyRows(2, 6, 5, 11);
  EXPECT_NE(texture.UploadSerial(), serial);
  EXPECT_EQ(texture.UploadedPixels()[3 * 20 + 5], RED);
  EXPECT_EQ(texture.UploadedPixels()[4 * 20 + 11], GREEN);
  const AlphaTiles fresh = AlphaTiles::Of(texture.UploadedPixels(), 20, 12);
  for (int y = 0; y < 12; y += AlphaTiles::SIDE)
    for (int x = 0; x < 20; x += AlphaTiles::SIDE)
      EXPECT_EQ(texture.UploadedAlphaTiles().At(x, y), fresh.At(x, y)) << "tile at " << x << ", " << y;
  const std::uint64_t second = texture.UploadSerial();
  texture.ApplyRows(0, 11, 0, 4);  // nothing changed in these columns
  EXPECT_EQ(texture.UploadSerial(), second);
}

TEST_F(TextureTest, AdoptedPixelsAreTakenWholeOrNotAtAll) {
  Texture texture(1, 1, false);
  EXPECT_TRUE(texture.AdoptPixels(2, 1, {RED, GREEN}));
  EXPECT_EQ(texture.Width(), 2);
  EXPECT_EQ(texture.GetPixel(1, 0), GREEN);
  EXPECT_TRUE(texture.UploadedPixels().empty()) << "adopted pixels are not uploaded by themselves";
  EXPECT_FALSE(texture.AdoptPixels(2, 2, {RED, GREEN, RED}));
  EXPECT_FALSE(texture.AdoptPixels(-1, 0, {}));
  EXPECT_EQ(texture.Width(), 2);
  EXPECT_EQ(texture.Height(), 1);
  EXPECT_EQ(texture.GetPixel(1, 0), GREEN);
  EXPECT_TRUE(LogContains("Texture.AdoptPixels"));
}

// An edit of a picture shared with its upload writes the picture itself (no second copy), and
// what it wrote is uploaded at once; pixels shared with a reader stay as they were read, through
// every kind of write after.
TEST_F(TextureTest, AnEditWritesThePictureInPlaceAndSharedPixelsStayAsTheyWereRead) {
  Texture texture(2, 1, false);
  ASSERT_TRUE(texture.SetPixels32(std::vector<Color32>{RED, RED}));
  texture.Apply();
  const Color32* kept = texture.UploadedPixels().data();
  const std::uint64_t serial = texture.UploadSerial();
  texture.Edit([](std::span<Color32> pixels) { pixels[1] = BLUE; });
  EXPECT_EQ(texture.UploadedPixels().data(), kept) << "copied for the edit";
  EXPECT_EQ(texture.Pixels().data(), kept) << "kept twice after the edit";
  EXPECT_EQ(texture.UploadedPixels()[1], BLUE);
  EXPECT_NE(texture.UploadSerial(), serial);

  struct Write {
    const char* how;
    void (*write)(Texture&);
  };
  const Write writes[] = {
      {"an edit", [](Texture& t) { t.Edit([](std::span<Color32> p) { p[0] = GREEN; }); }},
      {"one pixel and an upload",
       [](Texture& t) {
         t.SetPixel(0, 0, GREEN);
         t.Apply();
       }},
      {"a kept span and uploads",
       [](Texture& t) {
         const std::span<Color32> p = t.MutablePixels();
         p[0] = WHITE;
         t.Apply();
         p[0] = GREEN;
         t.Apply();
       }},
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(w.how);
    Texture picture(2, 1, false);
    ASSERT_TRUE(picture.SetPixels32(std::vector<Color32>{RED, BLUE}));
    picture.Apply();
    const std::shared_ptr<const std::vector<Color32>> read = picture.SharePixels();
    EXPECT_EQ(read->data(), picture.Pixels().data()) << "an uploaded picture is shared, not copied";
    w.write(picture);
    EXPECT_EQ(*read, (std::vector<Color32>{RED, BLUE})) << "a write reached the shared pixels";
    EXPECT_EQ(picture.UploadedPixels()[0], GREEN);
    EXPECT_EQ(picture.GetPixel(0, 0), GREEN);
    EXPECT_EQ(picture.GetPixel(1, 0), BLUE);
  }
  // Written and not uploaded: the reader gets a copy of what stands now.
  Texture pending(1, 1, false);
  pending.SetPixel(0, 0, GREEN);
  const auto copy = pending.SharePixels();
  pending.SetPixel(0, 0, RED);
  EXPECT_EQ(*copy, std::vector<Color32>{GREEN});
}

}  // namespace
}  // namespace quillow::testing

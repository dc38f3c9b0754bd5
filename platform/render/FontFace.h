#pragma once
// A TrueType font rasterised with stb_truetype, with each glyph cached per size on first use.
// Sizes are em sizes in pixels (what a text element calls its font size).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace quillow {

class FontFace {
 public:
  struct Glyph {
    int width = 0;
    int height = 0;
    int offsetX = 0;  // from the pen position to the bitmap's left edge
    int offsetY = 0;  // from the baseline to the bitmap's top row, negative above the baseline
    float advance = 0;
    std::vector<std::uint8_t> coverage;  // rows from the top, 0..255
  };

  // The engine's text font (DejaVu Sans from QUILLOW_FONT_DIR), loaded once per process;
  // nullptr when the font file is missing.
  static FontFace* Default();
  // nullptr when the file cannot be read or is not a font.
  static std::unique_ptr<FontFace> Load(const std::filesystem::path& path);

  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
  float Kerning(char32_t left, char32_t right, int pixelSize) const;
  float Ascent(int pixelSize) const;
  float Descent(int pixelSize) const;  // negative: below the baseline
  float LineHeight(int pixelSize) const;
  // Width of one line of text at this size, kerning included.
  float MeasureWidth(std::u32string_view text, int pixelSize);

  // Decodes UTF-8; broken sequences become U+FFFD.
  static std::u32string DecodeUtf8(std::string_view text);

 private:
  explicit FontFace(std::string data);
  float Scale(int pixelSize) const;

  std::string data_;
  std::unique_ptr<stbtt_fontinfo> info_;
  bool valid_ = false;
  int ascent_ = 0;
  int descent_ = 0;
  int lineGap_ = 0;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

}  // namespace quillow

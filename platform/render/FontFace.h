#pragma once
// A font face rasterised with FreeType (TrueType and OpenType files, and one face of a font
// collection such as the CJK ".ttc" files), with each glyph cached per size on first use. Sizes
// are em sizes in pixels (what a text element calls its font size).
//
// A face may have fallback faces: a character the face has no glyph for is drawn from the first
// fallback that has one, so a Latin display font still shows Korean, Chinese and Japanese text.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

  // The engine's text font (DejaVu Sans, found by SystemFontFiles, falling back to the system's CJK
  // face), loaded once per process; nullptr when the font file is missing.
  static FontFace* Default();
  // The system's CJK face (Noto Sans CJK) in one of its regional forms, shared while some font
  // holds it (loaded again after the last has let go); nullptr when it is not installed. The forms differ only in how
  // shared Han characters look.
  enum class CjkForm { Japanese, Korean, SimplifiedChinese, TraditionalChinese };
  static std::shared_ptr<FontFace> SystemCjk(CjkForm form);
  // nullptr when the file cannot be read or is not a font (or has no face of that index).
  static std::unique_ptr<FontFace> Load(const std::filesystem::path& path, int faceIndex = 0);

  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Faces asked, in order, for characters this face lacks. Replacing them forgets cached glyphs.
  void SetFallbacks(std::vector<std::shared_ptr<FontFace>> fallbacks);
  const std::vector<std::shared_ptr<FontFace>>& Fallbacks() const { return fallbacks_; }
  // Changes (to a number no face had before) whenever what the face measures may change, so a
  // layout worked out earlier can tell whether it still holds.
  std::uint64_t MetricsSerial() const { return metricsSerial_; }
  // Whether this face itself (not a fallback) has a glyph for the character.
  bool HasGlyph(char32_t codepoint) const;
  // The family name the file gives ("DejaVu Sans", "Noto Sans CJK KR").
  std::string FamilyName() const;

  const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
  float Kerning(char32_t left, char32_t right, int pixelSize) const;
  float Ascent(int pixelSize) const;
  float Descent(int pixelSize) const;  // negative: below the baseline
  float LineHeight(int pixelSize) const;
  // Width of one line of text at this size, kerning included.
  float MeasureWidth(std::u32string_view text, int pixelSize);

  // Decodes UTF-8 (Utf8::Decode); broken sequences become U+FFFD.
  static std::u32string DecodeUtf8(std::string_view text);
  // The same into a string kept by the caller (its storage is reused).
  static void DecodeUtf8(std::string_view text, std::u32string& out);
  // Characters of scripts written without spaces (Han, kana, Hangul syllables, CJK punctuation,
  // full-width forms): a line may break after any of them.
  static bool IsBreakAnywhere(char32_t codepoint);

 private:
  struct Impl;
  explicit FontFace(std::unique_ptr<Impl> impl);
  // Renders the glyph of this face (index 0 = its missing-glyph box) without the cache.
  Glyph RenderOwn(unsigned glyphIndex, int pixelSize) const;

  std::unique_ptr<Impl> impl_;
  std::vector<std::shared_ptr<FontFace>> fallbacks_;
  std::uint64_t metricsSerial_ = NextMetricsSerial();
  static std::uint64_t NextMetricsSerial();
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

}  // namespace quillow

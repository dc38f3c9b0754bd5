#pragma once
// A typeface for texts and the immediate-mode GUI: its name (what the game compares, as in
// "Pretty_Neat") and the face of its TrueType file that measures and draws it. Sizes are pixels
// per em, rounded to whole pixels as the face rasterises them.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillow {

class FontFace;

class Font {
 public:
  // The coverage of one glyph, rows top to bottom. left/top place the bitmap against the pen on the
  // baseline (top is negative above the baseline, y grows downwards).
  struct Glyph {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    float advance = 0;
    std::vector<std::uint8_t> coverage;
  };

  // A font read from a TrueType or OpenType file (faceIndex picks a face of a collection);
  // nullptr when the file cannot be read or holds no such font.
  static std::shared_ptr<Font> FromFile(std::string name, const std::filesystem::path& file, int faceIndex = 0);
  // A font known by name only: texts are measured with a fixed advance and nothing is drawn.
  static std::shared_ptr<Font> Named(std::string name);

  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();

  const std::string& Name() const { return name_; }
  const std::filesystem::path& File() const { return file_; }
  bool HasOutlines() const;
  // The face the compositor draws with; nullptr for a name-only font.
  FontFace* Face() const { return face_.get(); }
  // Whether the face, or one of its fallbacks, has a glyph for the character.
  bool CanDraw(char32_t codepoint) const;

  // Metrics in pixels at a size. Descent is negative (below the baseline).
  float Ascent(float size) const;
  float Descent(float size) const;
  float LineHeight(float size) const;
  float Advance(char32_t codepoint, float size) const;
  float Kerning(char32_t left, char32_t right, float size) const;
  // The width of one line of UTF-8 text.
  float MeasureWidth(std::string_view text, float size) const;
  Glyph RenderGlyph(char32_t codepoint, float size) const;

  // UTF-8 to code points; broken sequences become U+FFFD.
  static std::u32string DecodeUtf8(std::string_view text);

 private:
  Font(std::string name, std::filesystem::path file, std::unique_ptr<FontFace> face);

  std::string name_;
  std::filesystem::path file_;
  std::unique_ptr<FontFace> face_;
};

}  // namespace quillow

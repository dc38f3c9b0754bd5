#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace quillow {

namespace {
// Proportions of a typical sans-serif face, used for fonts without outlines.
constexpr float PLAIN_ASCENT = 0.76f;
constexpr float PLAIN_DESCENT = -0.24f;
constexpr float PLAIN_LINE_GAP = 0.17f;
constexpr float PLAIN_ADVANCE = 0.55f;
}  // namespace

struct Font::Outlines {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;

  float Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
};

Font::Font(std::string name, std::filesystem::path file, std::unique_ptr<Outlines> outlines)
    : name_(std::move(name)), file_(std::move(file)), outlines_(std::move(outlines)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::FromFile(std::string name, const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  auto outlines = std::make_unique<Outlines>();
  outlines->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (outlines->data.empty()) return nullptr;
  const int offset = stbtt_GetFontOffsetForIndex(outlines->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&outlines->info, outlines->data.data(), offset)) return nullptr;
  stbtt_GetFontVMetrics(&outlines->info, &outlines->ascent, &outlines->descent, &outlines->lineGap);
  return std::shared_ptr<Font>(new Font(std::move(name), file, std::move(outlines)));
}

std::shared_ptr<Font> Font::Named(std::string name) { return std::shared_ptr<Font>(new Font(std::move(name), {}, nullptr)); }

bool Font::HasOutlines() const { return outlines_ != nullptr; }

float Font::Ascent(float size) const {
  if (!outlines_) return PLAIN_ASCENT * size;
  return static_cast<float>(outlines_->ascent) * outlines_->Scale(size);
}

float Font::Descent(float size) const {
  if (!outlines_) return PLAIN_DESCENT * size;
  return static_cast<float>(outlines_->descent) * outlines_->Scale(size);
}

float Font::LineHeight(float size) const {
  if (!outlines_) return (PLAIN_ASCENT - PLAIN_DESCENT + PLAIN_LINE_GAP) * size;
  return static_cast<float>(outlines_->ascent - outlines_->descent + outlines_->lineGap) * outlines_->Scale(size);
}

float Font::Advance(char32_t codepoint, float size) const {
  if (!outlines_) return PLAIN_ADVANCE * size;
  int advance = 0;
  int bearing = 0;
  stbtt_GetCodepointHMetrics(&outlines_->info, static_cast<int>(codepoint), &advance, &bearing);
  return static_cast<float>(advance) * outlines_->Scale(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
  if (!outlines_) return 0;
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&outlines_->info, static_cast<int>(left),
                                                          static_cast<int>(right))) *
         outlines_->Scale(size);
}

float Font::MeasureWidth(std::string_view text, float size) const {
  const std::u32string codepoints = DecodeUtf8(text);
  float width = 0;
  for (std::size_t i = 0; i < codepoints.size(); ++i) {
    width += Advance(codepoints[i], size);
    if (i + 1 < codepoints.size()) width += Kerning(codepoints[i], codepoints[i + 1], size);
  }
  return width;
}

Font::Glyph Font::RenderGlyph(char32_t codepoint, float size) const {
  Glyph glyph;
  glyph.advance = Advance(codepoint, size);
  if (!outlines_ || size <= 0) return glyph;
  const float scale = outlines_->Scale(size);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(&outlines_->info, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
  glyph.width = x1 - x0;
  glyph.height = y1 - y0;
  glyph.left = x0;
  glyph.top = y0;
  if (glyph.width <= 0 || glyph.height <= 0) {
    glyph.width = glyph.height = 0;
    return glyph;
  }
  glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height), 0);
  stbtt_MakeCodepointBitmap(&outlines_->info, glyph.coverage.data(), glyph.width, glyph.height, glyph.width, scale,
                            scale, static_cast<int>(codepoint));
  return glyph;
}

std::u32string Font::DecodeUtf8(std::string_view text) {
  constexpr char32_t REPLACEMENT = 0xFFFD;
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      out.push_back(REPLACEMENT);
      ++i;
      continue;
    }
    if (i + static_cast<std::size_t>(extra) >= text.size()) {  // cut off at the end
      out.push_back(REPLACEMENT);
      break;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(REPLACEMENT);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace quillow

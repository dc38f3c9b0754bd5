#include "platform/render/FontFace.h"

#include <stb_truetype.h>

#include "platform/core/FileIO.h"

#ifndef QUILLOW_FONT_DIR
#define QUILLOW_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace quillow {

FontFace* FontFace::Default() {
  static const std::unique_ptr<FontFace> font = Load(std::filesystem::path(QUILLOW_FONT_DIR) / "DejaVuSans.ttf");
  return font.get();
}

std::unique_ptr<FontFace> FontFace::Load(const std::filesystem::path& path) {
  std::optional<std::string> data = ReadWholeFile(path);
  if (!data || data->empty()) return nullptr;
  std::unique_ptr<FontFace> face(new FontFace(std::move(*data)));
  if (!face->valid_) return nullptr;
  return face;
}

FontFace::FontFace(std::string data) : data_(std::move(data)), info_(std::make_unique<stbtt_fontinfo>()) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data_.data());
  const int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
  valid_ = offset >= 0 && stbtt_InitFont(info_.get(), bytes, offset);
  if (valid_) stbtt_GetFontVMetrics(info_.get(), &ascent_, &descent_, &lineGap_);
}

FontFace::~FontFace() = default;

float FontFace::Scale(int pixelSize) const { return stbtt_ScaleForMappingEmToPixels(info_.get(), static_cast<float>(pixelSize)); }

const FontFace::Glyph& FontFace::GetGlyph(char32_t codepoint, int pixelSize) {
  const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | codepoint;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  Glyph glyph;
  const float scale = Scale(pixelSize);
  int index = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint));
  if (index == 0 && codepoint != U' ') index = stbtt_FindGlyphIndex(info_.get(), 0xFFFD);
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(info_.get(), index, &advance, &bearing);
  glyph.advance = advance * scale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(info_.get(), index, scale, scale, &x0, &y0, &x1, &y1);
  glyph.width = x1 - x0;
  glyph.height = y1 - y0;
  glyph.offsetX = x0;
  glyph.offsetY = y0;
  if (glyph.width > 0 && glyph.height > 0) {
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
    stbtt_MakeGlyphBitmap(info_.get(), glyph.coverage.data(), glyph.width, glyph.height, glyph.width, scale, scale, index);
  } else {
    glyph.width = glyph.height = 0;
  }
  return glyphs_.emplace(key, std::move(glyph)).first->second;
}

float FontFace::Kerning(char32_t left, char32_t right, int pixelSize) const {
  return stbtt_GetCodepointKernAdvance(info_.get(), static_cast<int>(left), static_cast<int>(right)) * Scale(pixelSize);
}

float FontFace::Ascent(int pixelSize) const { return ascent_ * Scale(pixelSize); }
float FontFace::Descent(int pixelSize) const { return descent_ * Scale(pixelSize); }
float FontFace::LineHeight(int pixelSize) const { return (ascent_ - descent_ + lineGap_) * Scale(pixelSize); }

float FontFace::MeasureWidth(std::u32string_view text, int pixelSize) {
  float width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    width += GetGlyph(text[i], pixelSize).advance;
    if (i + 1 < text.size()) width += Kerning(text[i], text[i + 1], pixelSize);
  }
  return width;
}

std::u32string FontFace::DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) cp = lead;
    else if ((lead & 0xE0) == 0xC0) { cp = lead & 0x1F; extra = 1; }
    else if ((lead & 0xF0) == 0xE0) { cp = lead & 0x0F; extra = 2; }
    else if ((lead & 0xF8) == 0xF0) { cp = lead & 0x07; extra = 3; }
    else { out.push_back(0xFFFD); ++i; continue; }
    bool ok = true;
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + k >= text.size()) { ok = false; break; }
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (next & 0x3F);
    }
    if (!ok) { out.push_back(0xFFFD); ++i; continue; }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace quillow

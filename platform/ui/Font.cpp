/*
 * Measures text and renders glyphs in one of two ways. With a face, sizes are rounded to whole
 * pixels and the face answers; without one, fixed proportions of the unrounded size give the
 * metrics, and glyphs come back blank.
 */
#include "platform/ui/Font.h"

#include <cmath>

#include "platform/render/FontFace.h"

namespace quillow {

namespace {
// Proportions of a typical sans-serif face, used for fonts without a file.
constexpr float PLAIN_ASCENT = 0.76f;
constexpr float PLAIN_DESCENT = -0.24f;
constexpr float PLAIN_LINE_GAP = 0.17f;
constexpr float PLAIN_ADVANCE = 0.55f;

// Halves round up, so 12.5 gives 13, while 0.4 gives 0. Zero, negative, infinite and NaN sizes
// also give 0, which keeps Advance, MeasureWidth and RenderGlyph from asking the face for glyphs.
int Pixels(float size) { return size > 0 && std::isfinite(size) ? static_cast<int>(std::lround(size)) : 0; }
}  // namespace

Font::Font(std::string name, std::filesystem::path file, std::unique_ptr<FontFace> face)
    : name_(std::move(name)), file_(std::move(file)), face_(std::move(face)) {}

// Defined here because the header only declares FontFace, and deleting it needs the full type.
Font::~Font() = default;

std::shared_ptr<Font> Font::FromFile(std::string name, const std::filesystem::path& file, int faceIndex) {
  auto face = FontFace::Load(file, faceIndex);
  if (!face) return nullptr;
  return std::shared_ptr<Font>(new Font(std::move(name), file, std::move(face)));
}

std::shared_ptr<Font> Font::Named(std::string name) {
  return std::shared_ptr<Font>(new Font(std::move(name), {}, nullptr));
}

bool Font::HasOutlines() const { return face_ != nullptr; }

bool Font::CanDraw(char32_t codepoint) const {
  if (!face_) return false;
  if (face_->HasGlyph(codepoint)) return true;
  for (const auto& fallback : face_->Fallbacks())
    if (fallback->HasGlyph(codepoint)) return true;
  return false;
}

float Font::Ascent(float size) const { return face_ ? face_->Ascent(Pixels(size)) : PLAIN_ASCENT * size; }

float Font::Descent(float size) const { return face_ ? face_->Descent(Pixels(size)) : PLAIN_DESCENT * size; }

// Without a face a line is 0.76 + 0.24 + 0.17 = 1.17 times the size, 23.4 pixels at size 20.
float Font::LineHeight(float size) const {
  return face_ ? face_->LineHeight(Pixels(size)) : (PLAIN_ASCENT - PLAIN_DESCENT + PLAIN_LINE_GAP) * size;
}

float Font::Advance(char32_t codepoint, float size) const {
  if (!face_) return PLAIN_ADVANCE * size;
  return Pixels(size) > 0 ? face_->GetGlyph(codepoint, Pixels(size)).advance : 0;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
  return face_ ? face_->Kerning(left, right, Pixels(size)) : 0;
}

float Font::MeasureWidth(std::string_view text, float size) const {
  const std::u32string codepoints = DecodeUtf8(text);
  // Counts code points, not bytes: six Cyrillic letters at size 20 measure 0.55 * 20 * 6 = 66,
  // though they take twelve bytes.
  if (!face_) return PLAIN_ADVANCE * size * static_cast<float>(codepoints.size());
  return Pixels(size) > 0 ? face_->MeasureWidth(codepoints, Pixels(size)) : 0;
}

Font::Glyph Font::RenderGlyph(char32_t codepoint, float size) const {
  Glyph glyph;
  glyph.advance = Advance(codepoint, size);
  // The advance is already set, so a glyph that can't be drawn still moves the pen.
  if (!face_ || Pixels(size) <= 0) return glyph;
  const FontFace::Glyph& g = face_->GetGlyph(codepoint, Pixels(size));
  glyph.width = g.width;
  glyph.height = g.height;
  glyph.left = g.offsetX;
  glyph.top = g.offsetY;
  glyph.coverage = g.coverage;
  return glyph;
}

std::u32string Font::DecodeUtf8(std::string_view text) { return FontFace::DecodeUtf8(text); }

}  // namespace quillow

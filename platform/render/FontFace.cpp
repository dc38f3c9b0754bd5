#include "platform/render/FontFace.h"
#include "platform/core/Utf8.h"
#include "platform/render/SystemFontFiles.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <system_error>

namespace quillow {

namespace {

// One FreeType library for the process. Faces are only used from the main thread. It is never
// released: faces held in function statics may outlive any other static.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    // A failed start is remembered as null for the whole process, and every later Load then
    // answers nullptr.
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return library;
}

// The family of each regional face of the CJK collection.
const char* CjkFamily(FontFace::CjkForm form) {
  switch (form) {
    case FontFace::CjkForm::Japanese:
      return "Noto Sans CJK JP";
    case FontFace::CjkForm::Korean:
      return "Noto Sans CJK KR";
    case FontFace::CjkForm::SimplifiedChinese:
      return "Noto Sans CJK SC";
    case FontFace::CjkForm::TraditionalChinese:
      return "Noto Sans CJK TC";
  }
  return "Noto Sans CJK JP";
}

}  // namespace

struct FontFace::Impl {
  FT_Face face = nullptr;
  float unitsPerEm = 1;
  ~Impl() {
    if (face) FT_Done_Face(face);
  }
  // Pixels per design unit: at 16 pixels, a face of 2048 units per em turns 1024 units into 8
  // pixels.
  float Scale(int pixelSize) const { return static_cast<float>(pixelSize) / unitsPerEm; }
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr can only delete Impl where the type is complete.
FontFace::~FontFace() = default;

FontFace* FontFace::Default() {
  static const std::unique_ptr<FontFace> font = [] {
    const auto file = SystemFontFiles::Find("DejaVu Sans", "Book");
    auto face = file ? Load(file->file, file->index) : nullptr;
    if (face) {
      if (auto cjk = SystemCjk(CjkForm::Japanese)) face->SetFallbacks({cjk});
    }
    return face;
  }();
  return font.get();
}

std::shared_ptr<FontFace> FontFace::SystemCjk(CjkForm form) {
  // Shared while some font falls back on it, and let go with the last one (a CJK face holds about
  // a megabyte and pages of its file): a scene in another language loads the form it needs again.
  static std::map<CjkForm, std::weak_ptr<FontFace>> faces;
  static std::map<CjkForm, bool> missing;
  if (auto kept = faces[form].lock()) return kept;
  if (missing[form]) return nullptr;
  const auto file = SystemFontFiles::Find(CjkFamily(form), "Regular");
  std::shared_ptr<FontFace> face = file ? Load(file->file, file->index) : nullptr;
  if (!face) missing[form] = true;
  faces[form] = face;
  return face;
}

std::unique_ptr<FontFace> FontFace::Load(const std::filesystem::path& path, int faceIndex) {
  FT_Library library = Library();
  // FreeType takes a negative index as a request to probe the file, not to open a usable face.
  if (!library || faceIndex < 0) return nullptr;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  auto impl = std::make_unique<Impl>();
  if (FT_New_Face(library, path.c_str(), faceIndex, &impl->face) != 0) {
    // Keeps ~Impl from releasing a face that was never opened; the later early return relies on
    // ~Impl to release one that was.
    impl->face = nullptr;
    return nullptr;
  }
  // Bitmap-only faces have no outlines to scale; the game draws its texts at any size.
  if (!FT_IS_SCALABLE(impl->face) || impl->face->units_per_EM == 0) return nullptr;
  impl->unitsPerEm = static_cast<float>(impl->face->units_per_EM);
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<FontFace>(new FontFace(std::move(impl)));
}

void FontFace::SetFallbacks(std::vector<std::shared_ptr<FontFace>> fallbacks) {
  // GetGlyph dereferences each entry unchecked, so nulls must go here.
  std::erase_if(fallbacks, [this](const std::shared_ptr<FontFace>& f) { return !f || f.get() == this; });
  fallbacks_ = std::move(fallbacks);
  // Cached glyphs may have come from the old fallbacks. This also ends the life of every reference
  // GetGlyph handed out.
  glyphs_.clear();
  metricsSerial_ = NextMetricsSerial();
}

std::uint64_t FontFace::NextMetricsSerial() {
  static std::atomic<std::uint64_t> serials{0};
  // The first serial is 1. Relaxed order is enough, as only uniqueness matters.
  return serials.fetch_add(1, std::memory_order_relaxed) + 1;
}

bool FontFace::HasGlyph(char32_t codepoint) const {
  return FT_Get_Char_Index(impl_->face, static_cast<FT_ULong>(codepoint)) != 0;
}

std::string FontFace::FamilyName() const {
  return impl_->face->family_name ? std::string(impl_->face->family_name) : std::string();
}

FontFace::Glyph FontFace::RenderOwn(unsigned glyphIndex, int pixelSize) const {
  Glyph glyph;
  FT_Face face = impl_->face;
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return glyph;
  // Light hinting keeps the outlines' own widths (only heights snap to the pixel grid), so a text
  // twice the size is twice as wide, as the layout expects.
  if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_TARGET_LIGHT) != 0) return glyph;
  // The advance is 16.16 fixed point, so 786432 means 12 pixels. It is set before rendering so
  // that a glyph without a bitmap, such as a space, still moves the pen.
  glyph.advance = static_cast<float>(face->glyph->linearHoriAdvance) / 65536.0f;
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return glyph;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.offsetX = face->glyph->bitmap_left;
  // FreeType counts bitmap_top upwards from the baseline, Glyph downwards: a top of 9 becomes -9.
  glyph.offsetY = -face->glyph->bitmap_top;
  glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
  for (int row = 0; row < glyph.height; ++row) {
    // Rows lie pitch bytes apart, which may differ from the width, so they are packed one by one.
    const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    std::copy(src, src + glyph.width, glyph.coverage.begin() + static_cast<std::ptrdiff_t>(row) * glyph.width);
  }
  return glyph;
}

const FontFace::Glyph& FontFace::GetGlyph(char32_t codepoint, int pixelSize) {
  // Size in the high half, character in the low: U+0041 at 16 pixels gives 0x0000001000000041.
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pixelSize)) << 32) | codepoint;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  Glyph glyph;
  // A size of zero or less caches an empty glyph with no advance.
  if (pixelSize > 0) {
    unsigned index = FT_Get_Char_Index(impl_->face, static_cast<FT_ULong>(codepoint));
    FontFace* from = this;
    if (index == 0) {
      for (const auto& fallback : fallbacks_) {
        // Only the fallback's own glyphs count, not its fallbacks, so faces naming each other
        // cannot recurse.
        if (fallback->HasGlyph(codepoint)) {
          from = fallback.get();
          index = FT_Get_Char_Index(fallback->impl_->face, static_cast<FT_ULong>(codepoint));
          break;
        }
      }
    }
    // Nothing has it: the replacement character of this face, else its missing-glyph box.
    if (index == 0 && codepoint != U' ') index = FT_Get_Char_Index(impl_->face, 0xFFFD);
    glyph = from->RenderOwn(index, pixelSize);
  }
  // References to unordered_map elements survive rehashing, so callers may hold one while other
  // glyphs are added.
  return glyphs_.emplace(key, std::move(glyph)).first->second;
}

float FontFace::Kerning(char32_t left, char32_t right, int pixelSize) const {
  FT_Face face = impl_->face;
  if (!FT_HAS_KERNING(face) || pixelSize <= 0) return 0;
  const FT_UInt a = FT_Get_Char_Index(face, static_cast<FT_ULong>(left));
  const FT_UInt b = FT_Get_Char_Index(face, static_cast<FT_ULong>(right));
  // A character drawn from a fallback has no index here, so its pairs get no kerning.
  if (a == 0 || b == 0) return 0;
  FT_Vector kern{};
  if (FT_Get_Kerning(face, a, b, FT_KERNING_UNSCALED, &kern) != 0) return 0;
  return static_cast<float>(kern.x) * impl_->Scale(pixelSize);
}

float FontFace::Ascent(int pixelSize) const {
  return static_cast<float>(impl_->face->ascender) * impl_->Scale(pixelSize);
}
float FontFace::Descent(int pixelSize) const {
  return static_cast<float>(impl_->face->descender) * impl_->Scale(pixelSize);
}
float FontFace::LineHeight(int pixelSize) const {
  return static_cast<float>(impl_->face->height) * impl_->Scale(pixelSize);
}

// Not const, since measuring renders and caches the glyphs. FramePainter::DrawText repeats this
// sum in the same order when wrapping; change both together.
float FontFace::MeasureWidth(std::u32string_view text, int pixelSize) {
  float width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    width += GetGlyph(text[i], pixelSize).advance;
    if (i + 1 < text.size()) width += Kerning(text[i], text[i + 1], pixelSize);
  }
  return width;
}

bool FontFace::IsBreakAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF)     // CJK radicals, punctuation, kana, Han
         || (c >= 0xAC00 && c <= 0xD7AF)  // Hangul syllables
         || (c >= 0xF900 && c <= 0xFAFF)  // compatibility ideographs
         || (c >= 0xFF00 && c <= 0xFFEF)  // full-width forms
         || (c >= 0x20000 && c <= 0x3FFFF);
}

std::u32string FontFace::DecodeUtf8(std::string_view text) { return Utf8::Decode(text); }

void FontFace::DecodeUtf8(std::string_view text, std::u32string& out) { Utf8::Decode(text, out); }

}  // namespace quillow

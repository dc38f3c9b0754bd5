/*
 * Looks glyphs up by font address, size bits and code point, rendering and storing one on a miss.
 */
#include "platform/render/GlyphCache.h"

#include <bit>
#include <functional>

namespace quillow {

std::size_t GlyphCache::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<const void*>{}(k.font);
  h ^= (static_cast<std::size_t>(k.size) << 1) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  h ^= static_cast<std::size_t>(k.codepoint) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

const Font::Glyph& GlyphCache::Get(const std::shared_ptr<Font>& font, char32_t codepoint, float pixelSize) {
  const Key key{font.get(), std::bit_cast<std::uint32_t>(pixelSize), codepoint};
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  if (glyphs_.size() >= CAPACITY) {
    // References returned by earlier calls die here, while a mere rehash leaves them valid.
    glyphs_.clear();
    fonts_.clear();
  }
  // Owning the font keeps its address from passing to another font, whose lookups would then match
  // old keys.
  fonts_.emplace(font.get(), font);
  return glyphs_.emplace(key, font->RenderGlyph(codepoint, pixelSize)).first->second;
}

}  // namespace quillow

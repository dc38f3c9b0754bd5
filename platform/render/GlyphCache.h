#pragma once
// Rendered glyphs kept between frames, so a label costs one rasterisation per character and size
// rather than one per frame. The fonts it has seen are kept alive with it.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/ui/Font.h"

namespace quillow {

class GlyphCache {
 public:
  // Beyond this many glyphs the cache starts over (a run seldom shows that many).
  static constexpr std::size_t CAPACITY = 8192;

  const Font::Glyph& Get(const std::shared_ptr<Font>& font, char32_t codepoint, float pixelSize);
  std::size_t Size() const { return glyphs_.size(); }

 private:
  struct Key {
    const Font* font;
    std::uint32_t size;  // the float's bits
    char32_t codepoint;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };

  std::unordered_map<Key, Font::Glyph, KeyHash> glyphs_;
  std::unordered_map<const Font*, std::shared_ptr<Font>> fonts_;
};

}  // namespace quillow

#pragma once
// UTF-8 text by code points: counting, cutting without splitting a character, decoding for the
// font and encoding back. Malformed bytes never make a caller read past the text.
#include <cstddef>
#include <string>
#include <string_view>

namespace quillow {

class Utf8 {
 public:
  // What a malformed byte decodes to.
  static constexpr char32_t REPLACEMENT = 0xFFFD;

  // A byte inside a character (10xxxxxx), not the first byte of one.
  static constexpr bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
  // The characters of the text: every byte that is not a continuation byte starts one.
  static std::size_t CodePointCount(std::string_view text);
  // The largest cut at or before maxBytes that does not split a character (text.size() when the
  // whole text fits).
  static std::size_t CutAtOrBefore(std::string_view text, std::size_t maxBytes);
  // The bytes of the first maxCodePoints characters.
  static std::size_t BytesOfFirst(std::string_view text, std::size_t maxCodePoints);
  // The code points of the text; each byte of a malformed or cut-short sequence gives one
  // REPLACEMENT, and decoding goes on with the next byte.
  static std::u32string Decode(std::string_view text);
  static void Decode(std::string_view text, std::u32string& out);
  // Appends one code point as UTF-8 (REPLACEMENT for surrogates and values above U+10FFFF).
  static void Append(char32_t codePoint, std::string& out);
};

}  // namespace quillow

/*
 * Treats text as raw bytes and tells where characters start from each byte's top two bits.
 * Counting and cutting rely on that test alone and validate nothing, so on malformed text the
 * count can differ from the number of code points Decode yields. Decode and Append convert between
 * bytes and code points, putting REPLACEMENT where a sequence is broken or a value cannot be
 * encoded.
 */
#include "platform/core/Utf8.h"

namespace quillow {

std::size_t Utf8::CodePointCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += IsContinuation(c) ? 0 : 1;
  return count;
}

std::size_t Utf8::CutAtOrBefore(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  // The early return guarantees maxBytes < text.size(), so text[cut] is in range. For bytes 61 C3
  // A9 and maxBytes 2, text[2] is a continuation byte, so the cut moves back to 1.
  std::size_t cut = maxBytes;
  while (cut > 0 && IsContinuation(text[cut])) --cut;
  return cut;
}

std::size_t Utf8::BytesOfFirst(std::string_view text, std::size_t maxCodePoints) {
  std::size_t characters = 0;
  // Stops at the start of the first character too many, so the last kept one retains its
  // continuation bytes.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!IsContinuation(text[i]) && ++characters > maxCodePoints) return i;
  return text.size();
}

std::u32string Utf8::Decode(std::string_view text) {
  std::u32string out;
  Decode(text, out);
  return out;
}

void Utf8::Decode(std::string_view text, std::u32string& out) {
  out.clear();
  // Each code point consumes at least one byte, so this capacity suffices.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      cp = lead & 0x1F;
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      cp = lead & 0x0F;
      extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      cp = lead & 0x07;
      extra = 3;
    } else {
      out.push_back(REPLACEMENT);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + static_cast<std::size_t>(k) >= text.size() || !IsContinuation(text[i + static_cast<std::size_t>(k)])) {
        ok = false;
      } else {
        // C3 A9: 0x03 shifted by six, or 0x29, gives 0xE9.
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
      }
    }
    if (!ok) {
      out.push_back(REPLACEMENT);
      // Skips only the lead, so in E2 41 the 'A' still decodes.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
}

void Utf8::Append(char32_t cp, std::string& out) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = REPLACEMENT;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace quillow

// Text by code points: counts, cuts that never split a character, decoding with one replacement
// per bad byte, and encoding back.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Utf8.h"

namespace quillow {
namespace {

// "aé日😀": 1 + 2 + 3 + 4 bytes.
const std::string MIXED = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80";

TEST(Utf8Test, CountsAndCutsByCharacters) {
  EXPECT_EQ(Utf8::CodePointCount(""), 0u);
  EXPECT_EQ(Utf8::CodePointCount(MIXED), 4u);
  struct Cut {
    std::size_t maxBytes;
    std::size_t cut;
  };
  for (const Cut c :
       {Cut{0, 0}, Cut{1, 1}, Cut{2, 1}, Cut{3, 3}, Cut{5, 3}, Cut{6, 6}, Cut{9, 6}, Cut{10, 10}, Cut{99, 10}})
    EXPECT_EQ(Utf8::CutAtOrBefore(MIXED, c.maxBytes), c.cut) << c.maxBytes;
  struct First {
    std::size_t characters;
    std::size_t bytes;
  };
  for (const First f : {First{0, 0}, First{1, 1}, First{2, 3}, First{3, 6}, First{4, 10}, First{5, 10}})
    EXPECT_EQ(Utf8::BytesOfFirst(MIXED, f.characters), f.bytes) << f.characters;
}

TEST(Utf8Test, DecodesAndEncodesBackTheSameBytes) {
  EXPECT_EQ(Utf8::Decode(MIXED), (std::u32string{U'a', 0xE9, 0x65E5, 0x1F600}));
  std::string back;
  for (const char32_t c : Utf8::Decode(MIXED)) Utf8::Append(c, back);
  EXPECT_EQ(back, MIXED);
}

TEST(Utf8Test, EachBadByteDecodesToOneReplacement) {
  const char32_t R = Utf8::REPLACEMENT;
  struct Case {
    std::string bytes;
    std::u32string decoded;
  };
  const Case cases[] = {
      {"\x80", {R}},  // a lone continuation byte
      {"\xFF"
       "a",
       {R, U'a'}},           // no character starts with 0xFF
      {"\xE6\x97", {R, R}},  // cut short at the end
      {"\xE6"
       "a",
       {R, U'a'}},                  // cut short by a plain letter
      {"\xC3\xA9\xC3", {0xE9, R}},  // a good one, then half of one
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8::Decode(c.bytes), c.decoded);
  std::string out;
  Utf8::Append(0xD800, out);
  Utf8::Append(0x110000, out);
  EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace quillow

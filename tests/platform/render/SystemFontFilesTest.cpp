// The faces the game asks for are found by family and style, and they are the same files the
// game used before it asked fontconfig (the Debian packages fonts-dejavu-core and fonts-noto-cjk).
#include "platform/render/SystemFontFiles.h"

#include <gtest/gtest.h>

namespace quillow {
namespace {

// Each row is looked up by family and style, then checked for file name and face index. The
// directory is left out of the comparison, so the fonts may be installed anywhere as long as the
// path is absolute.
TEST(SystemFontFilesTest, EachFaceTheGameUsesIsTheSameFileAsBefore) {
  struct Case {
    const char* family;
    const char* style;
    const char* file;
    // Which face inside the file is meant. A .ttc collection holds several, so the four CJK rows
    // share one file and differ only here, from 0 to 3.
    int index;
  };
  const Case cases[] = {
      {"DejaVu Sans", "Book", "DejaVuSans.ttf", 0},
      {"DejaVu Sans", "Bold", "DejaVuSans-Bold.ttf", 0},
      {"DejaVu Sans Condensed", "Book", "DejaVuSansCondensed.ttf", 0},
      {"DejaVu Sans Condensed", "Bold", "DejaVuSansCondensed-Bold.ttf", 0},
      {"DejaVu Sans Mono", "Book", "DejaVuSansMono.ttf", 0},
      {"DejaVu Serif", "Book", "DejaVuSerif.ttf", 0},
      {"DejaVu Serif", "Bold", "DejaVuSerif-Bold.ttf", 0},
      {"Noto Sans CJK JP", "Regular", "NotoSansCJK-Regular.ttc", 0},
      {"Noto Sans CJK KR", "Regular", "NotoSansCJK-Regular.ttc", 1},
      {"Noto Sans CJK SC", "Regular", "NotoSansCJK-Regular.ttc", 2},
      {"Noto Sans CJK TC", "Regular", "NotoSansCJK-Regular.ttc", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.family) + " " + c.style);
    const auto face = SystemFontFiles::Find(c.family, c.style);
    // Stops the whole test at the first missing face, since the lines below dereference the
    // optional.
    ASSERT_TRUE(face.has_value()) << "not installed (scripts/setup.sh installs it)";
    EXPECT_EQ(face->file.filename(), c.file);
    EXPECT_EQ(face->index, c.index);
    EXPECT_TRUE(face->file.is_absolute());
    EXPECT_EQ(SystemFontFiles::Find(c.family, c.style), face) << "the same answer again";
  }
}

// Fontconfig's own matching offers the closest face for an unknown name, so a near match has to be
// turned down: a known family with an unknown style also finds nothing.
TEST(SystemFontFilesTest, AFaceThatIsNotInstalledIsNotReplacedByAnother) {
  EXPECT_FALSE(SystemFontFiles::Find("Pretty Neat", "Regular").has_value());
  EXPECT_FALSE(SystemFontFiles::Find("DejaVu Sans", "Ultra Wide").has_value());
  EXPECT_FALSE(SystemFontFiles::Find("", "").has_value());
}

}  // namespace
}  // namespace quillow

#pragma once
// Where the system keeps a font face, by family and style ("DejaVu Sans", "Book"): found through
// fontconfig, the way the desktop finds its fonts, so no path is written into the code.
// fontconfig is opened with dlopen at the first lookup (commands that draw no text never load
// it), and every answer is kept for the process. Builds without fontconfig (the browser) name
// the folder and the CJK collection instead (QUILLOW_FONT_DIR, QUILLOW_CJK_FONT_FILE), where the
// same files lie under their Debian names.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillow {

class SystemFontFiles {
 public:
  struct Face {
    std::filesystem::path file;
    int index = 0;  // the face within a collection (".ttc")
    bool operator==(const Face&) const = default;
  };

  SystemFontFiles() = delete;

  // The installed face of exactly this family and style; nothing when none is installed
  // (fontconfig's nearest other font is not taken: a text would change its look unnoticed).
  static std::optional<Face> Find(std::string_view family, std::string_view style);
};

}  // namespace quillow

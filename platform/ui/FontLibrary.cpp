#include "platform/ui/FontLibrary.h"

#include <system_error>

#include "platform/core/World.h"
#include "platform/ui/Font.h"

namespace quillow {

namespace {
std::string LastSegment(const std::string& resourceName) {
  const auto slash = resourceName.find_last_of('/');
  return slash == std::string::npos ? resourceName : resourceName.substr(slash + 1);
}

// The game's display fonts and the files that stand for them. The Latin faces are DejaVu Sans;
// the Cyrillic pair is DejaVu Serif, so a text that switched to the Russian font can be told from
// one that did not at a glance. All DejaVu faces carry Latin and Cyrillic letters.
struct GameFont {
  const char* resourceName;
  const char* file;
};
constexpr GameFont GAME_FONTS[] = {
    {"Fonts/Pretty_Neat", "DejaVuSans.ttf"},
    {"Fonts/PrettyNeatRegular", "DejaVuSans.ttf"},
    {"Fonts/Pretty_Net", "DejaVuSans.ttf"},
    {"Fonts/Pretty_Neat_CondencedBold", "DejaVuSansCondensed-Bold.ttf"},
    {"Fonts/Pretty_Neat_Rus", "DejaVuSerif.ttf"},
    {"Fonts/Pretty_Neat_Bold_Rus", "DejaVuSerif-Bold.ttf"},
};

// The four regional faces of the CJK collection, by the order of FontFace::CjkForm.
constexpr const char* CJK_FONTS[] = {"Fonts/NotoSansCJK_JP", "Fonts/NotoSansCJK_KR", "Fonts/NotoSansCJK_SC",
                                     "Fonts/NotoSansCJK_TC"};
}  // namespace

FontLibrary::FontLibrary(World& world) : world_(&world) {
  const std::filesystem::path system = QUILLOW_FONT_DIR;
  for (const char* face : {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSansCondensed", "DejaVuSansCondensed-Bold",
                           "DejaVuSansMono", "DejaVuSerif", "DejaVuSerif-Bold"})
    Register(std::string("Fonts/") + face, system / (std::string(face) + ".ttf"));
  for (const GameFont& font : GAME_FONTS) Register(font.resourceName, system / font.file);
  for (int i = 0; i < 4; ++i) Register(CJK_FONTS[i], QUILLOW_CJK_FONT_FILE, i);
}

void FontLibrary::Register(std::string resourceName, std::filesystem::path file, int faceIndex) {
  loaded_.erase(resourceName);
  files_[std::move(resourceName)] = FontFile{std::move(file), faceIndex};
}

void FontLibrary::AddSearchFolder(std::filesystem::path folder) { folders_.push_back(std::move(folder)); }

void FontLibrary::AttachFallbacks(Font& font) const {
  FontFace* face = font.Face();
  if (!face) return;
  // A CJK face itself needs no other CJK face behind it.
  if (face->HasGlyph(U'\uAC00') && face->HasGlyph(U'\u4E2D') && face->HasGlyph(U'\u3042')) return;
  if (auto cjk = FontFace::SystemCjk(cjkForm_)) face->SetFallbacks({cjk});
}

std::shared_ptr<Font> FontLibrary::Load(const std::string& resourceName) {
  if (auto it = loaded_.find(resourceName); it != loaded_.end()) return it->second;
  std::vector<FontFile> candidates;
  if (auto it = files_.find(resourceName); it != files_.end()) candidates.push_back(it->second);
  for (const auto& folder : folders_)
    for (const char* extension : {".ttf", ".otf", ".ttc"}) candidates.push_back({folder / (resourceName + extension), 0});
  for (const auto& candidate : candidates) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(candidate.file, ec)) continue;
    if (auto font = Font::FromFile(LastSegment(resourceName), candidate.file, candidate.faceIndex)) {
      AttachFallbacks(*font);
      loaded_[resourceName] = font;
      return font;
    }
  }
  world_->Log().Warning("Font '" + resourceName + "' could not be loaded from the resources");
  return nullptr;
}

std::shared_ptr<Font> FontLibrary::DefaultFont() {
  if (auto it = loaded_.find(DEFAULT_FONT); it != loaded_.end()) return it->second;
  if (fallback_) return fallback_;
  if (auto font = Load(DEFAULT_FONT)) return font;
  fallback_ = Font::Named("DejaVuSans");
  return fallback_;
}

void FontLibrary::SetCjkForm(FontFace::CjkForm form) {
  if (form == cjkForm_) return;
  cjkForm_ = form;
  for (auto& [name, font] : loaded_)
    if (font) AttachFallbacks(*font);
}

}  // namespace quillow

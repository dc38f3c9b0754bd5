#include "platform/ui/FontLibrary.h"

#include <string_view>
#include <system_error>

#include "platform/core/World.h"
#include "platform/render/SystemFontFiles.h"
#include "platform/ui/Font.h"

namespace quillow {

namespace {
std::string LastSegment(const std::string& resourceName) {
  const auto slash = resourceName.find_last_of('/');
  return slash == std::string::npos ? resourceName : resourceName.substr(slash + 1);
}

// The system's faces, by the names of their Debian files, and the family and style that find them.
struct SystemFace {
  const char* name;
  const char* family;
  const char* style;
};
constexpr SystemFace SYSTEM_FACES[] = {
    {"DejaVuSans", "DejaVu Sans", "Book"},
    {"DejaVuSans-Bold", "DejaVu Sans", "Bold"},
    {"DejaVuSansCondensed", "DejaVu Sans Condensed", "Book"},
    {"DejaVuSansCondensed-Bold", "DejaVu Sans Condensed", "Bold"},
    {"DejaVuSansMono", "DejaVu Sans Mono", "Book"},
    {"DejaVuSerif", "DejaVu Serif", "Book"},
    {"DejaVuSerif-Bold", "DejaVu Serif", "Bold"},
};

// The game's display fonts and the system faces that stand for them. The Latin faces are DejaVu
// Sans; the Cyrillic pair is DejaVu Serif, so a text that switched to the Russian font can be
// told from one that did not at a glance. All DejaVu faces carry Latin and Cyrillic letters.
struct GameFont {
  const char* resourceName;
  const char* face;  // one of SYSTEM_FACES
};
constexpr GameFont GAME_FONTS[] = {
    {"Fonts/Pretty_Neat", "DejaVuSans"},      {"Fonts/PrettyNeatRegular", "DejaVuSans"},
    {"Fonts/Pretty_Net", "DejaVuSans"},       {"Fonts/Pretty_Neat_CondencedBold", "DejaVuSansCondensed-Bold"},
    {"Fonts/Pretty_Neat_Rus", "DejaVuSerif"}, {"Fonts/Pretty_Neat_Bold_Rus", "DejaVuSerif-Bold"},
};

// The four regional faces of the CJK collection, by the order of FontFace::CjkForm.
struct CjkFont {
  const char* resourceName;
  const char* family;
};
constexpr CjkFont CJK_FONTS[] = {{"Fonts/NotoSansCJK_JP", "Noto Sans CJK JP"},
                                 {"Fonts/NotoSansCJK_KR", "Noto Sans CJK KR"},
                                 {"Fonts/NotoSansCJK_SC", "Noto Sans CJK SC"},
                                 {"Fonts/NotoSansCJK_TC", "Noto Sans CJK TC"}};
}  // namespace

FontLibrary::FontLibrary(World& world) : world_(&world) {
  for (const SystemFace& face : SYSTEM_FACES)
    RegisterSystemFace(std::string("Fonts/") + face.name, face.family, face.style);
  for (const GameFont& font : GAME_FONTS)
    for (const SystemFace& face : SYSTEM_FACES)
      if (std::string_view(face.name) == font.face) RegisterSystemFace(font.resourceName, face.family, face.style);
  for (const CjkFont& font : CJK_FONTS) RegisterSystemFace(font.resourceName, font.family, "Regular");
}

void FontLibrary::RegisterSystemFace(std::string resourceName, std::string family, std::string style) {
  loaded_.erase(resourceName);
  files_[std::move(resourceName)] = FontFile{{}, 0, std::move(family), std::move(style)};
}

void FontLibrary::Register(std::string resourceName, std::filesystem::path file, int faceIndex) {
  loaded_.erase(resourceName);
  files_[std::move(resourceName)] = FontFile{std::move(file), faceIndex, {}, {}};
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
  if (auto it = files_.find(resourceName); it != files_.end()) {
    FontFile file = it->second;
    if (!file.family.empty()) {
      const auto found = SystemFontFiles::Find(file.family, file.style);
      file.file = found ? found->file : std::filesystem::path();
      file.faceIndex = found ? found->index : 0;
    }
    if (!file.file.empty()) candidates.push_back(file);
  }
  for (const auto& folder : folders_)
    for (const char* extension : {".ttf", ".otf", ".ttc"})
      candidates.push_back({folder / (resourceName + extension), 0, {}, {}});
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

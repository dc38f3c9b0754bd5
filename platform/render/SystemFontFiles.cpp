/*
 * Finds the file and the index within it for a font family and style, both matched by exact name.
 * Fontconfig, when built in, is loaded at run time and asked first; a fixed table of files at
 * build-time paths is tried when that gives nothing. Find holds one lock through the cache check
 * and both lookups, so a pair of names is searched for once per process. With neither source
 * compiled in, the answer is empty.
 */
#include "platform/render/SystemFontFiles.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <system_error>
#include <type_traits>
#include <utility>

#ifdef QUILLOW_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace quillow {

namespace {

#ifdef QUILLOW_HAVE_FONTCONFIG
// The part of fontconfig the lookup needs, opened once.
struct Fontconfig {
  // Each pointer type must match the library function it is resolved from, because the cast in
  // Open checks nothing.
  FcConfig* (*InitLoadConfigAndFonts)() = nullptr;
  FcPattern* (*PatternCreate)() = nullptr;
  FcBool (*PatternAddString)(FcPattern*, const char*, const FcChar8*) = nullptr;
  FcBool (*ConfigSubstitute)(FcConfig*, FcPattern*, FcMatchKind) = nullptr;
  void (*DefaultSubstitute)(FcPattern*) = nullptr;
  FcPattern* (*FontMatch)(FcConfig*, FcPattern*, FcResult*) = nullptr;
  FcResult (*PatternGetString)(const FcPattern*, const char*, int, FcChar8**) = nullptr;
  FcResult (*PatternGetInteger)(const FcPattern*, const char*, int, int*) = nullptr;
  void (*PatternDestroy)(FcPattern*) = nullptr;
  FcConfig* config = nullptr;

  // Loading is tried once; after a failure later calls return nullptr without another try. The
  // library is not closed, since fc keeps pointers into it.
  static const Fontconfig* Open() {
    static Fontconfig fc;
    static bool ready = false;
    static std::once_flag once;
    std::call_once(once, [] {
      // RTLD_NOW makes unresolved symbols fail here instead of at a first call, and RTLD_LOCAL
      // keeps the library's names out of the global scope.
      void* library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
      if (!library) return;
      bool all = true;
      // The cast takes its type from the pointer passed in, and one missing name leaves all false
      // for good.
      const auto resolve = [&](const char* name, auto& function) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        all = all && function != nullptr;
      };
      resolve("FcInitLoadConfigAndFonts", fc.InitLoadConfigAndFonts);
      resolve("FcPatternCreate", fc.PatternCreate);
      resolve("FcPatternAddString", fc.PatternAddString);
      resolve("FcConfigSubstitute", fc.ConfigSubstitute);
      resolve("FcDefaultSubstitute", fc.DefaultSubstitute);
      resolve("FcFontMatch", fc.FontMatch);
      resolve("FcPatternGetString", fc.PatternGetString);
      resolve("FcPatternGetInteger", fc.PatternGetInteger);
      resolve("FcPatternDestroy", fc.PatternDestroy);
      // A partly filled table is refused, since Match calls these pointers without testing them.
      if (!all) return;
      fc.config = fc.InitLoadConfigAndFonts();
      ready = fc.config != nullptr;
    });
    return ready ? &fc : nullptr;
  }

  // Whether one of the pattern's values of this property is the text.
  bool Has(const FcPattern* pattern, const char* property, std::string_view text) const {
    FcChar8* value = nullptr;
    // A pattern can hold several values for one property, such as a family name in several
    // languages, so n runs until the library reports no further match.
    for (int n = 0; PatternGetString(pattern, property, n, &value) == FcResultMatch; ++n)
      if (text == reinterpret_cast<const char*>(value)) return true;
    return false;
  }

  // Fontconfig answers with the nearest font it has, not only the one asked for. The result
  // therefore counts only if it carries both requested names: a missing family answered with
  // "DejaVu Sans" gives an empty result, which lets Find go on to the table.
  std::optional<SystemFontFiles::Face> Match(const std::string& family, const std::string& style) const {
    FcPattern* wanted = PatternCreate();
    if (!wanted) return std::nullopt;
    PatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    PatternAddString(wanted, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    // Both substitutions must come before FontMatch, which expects a pattern already completed by
    // the configuration and the defaults.
    ConfigSubstitute(config, wanted, FcMatchPattern);
    DefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FontMatch(config, wanted, &result);
    // The match is a pattern of its own, so the request can go now, before the early return.
    PatternDestroy(wanted);
    if (!found) return std::nullopt;
    std::optional<SystemFontFiles::Face> face;
    // This will point into found, so the face has to be built before found is destroyed.
    FcChar8* file = nullptr;
    int index = 0;
    if (Has(found, FC_FAMILY, family) && Has(found, FC_STYLE, style) &&
        PatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
      // A pattern without an index means the first face in the file.
      if (PatternGetInteger(found, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
      face = SystemFontFiles::Face{reinterpret_cast<const char*>(file), index};
    }
    PatternDestroy(found);
    return face;
  }
};
#endif

#if defined(QUILLOW_FONT_DIR) || defined(QUILLOW_CJK_FONT_FILE)
// Without fontconfig: the files of the faces the game asks for, where the build put them.
struct NamedFace {
  const char* family;
  const char* style;
  const char* file;  // in QUILLOW_FONT_DIR; "" for the CJK collection
  int index;
};
// The four CJK entries share one collection file and differ only by index, so their order must
// follow the order of the faces in that file.
constexpr NamedFace NAMED_FACES[] = {
    {"DejaVu Sans", "Book", "DejaVuSans.ttf", 0},
    {"DejaVu Sans", "Bold", "DejaVuSans-Bold.ttf", 0},
    {"DejaVu Sans Condensed", "Book", "DejaVuSansCondensed.ttf", 0},
    {"DejaVu Sans Condensed", "Bold", "DejaVuSansCondensed-Bold.ttf", 0},
    {"DejaVu Sans Mono", "Book", "DejaVuSansMono.ttf", 0},
    {"DejaVu Serif", "Book", "DejaVuSerif.ttf", 0},
    {"DejaVu Serif", "Bold", "DejaVuSerif-Bold.ttf", 0},
    {"Noto Sans CJK JP", "Regular", "", 0},
    {"Noto Sans CJK KR", "Regular", "", 1},
    {"Noto Sans CJK SC", "Regular", "", 2},
    {"Noto Sans CJK TC", "Regular", "", 3},
};

// For example, "DejaVu Serif" with "Bold" gives DejaVuSerif-Bold.ttf in QUILLOW_FONT_DIR, index 0.
// When the macro an entry needs is not defined, its path stays empty and the entry is passed over.
std::optional<SystemFontFiles::Face> Named(std::string_view family, std::string_view style) {
  for (const NamedFace& n : NAMED_FACES) {
    if (family != n.family || style != n.style) continue;
    std::filesystem::path file;
    if (*n.file == '\0') {
#ifdef QUILLOW_CJK_FONT_FILE
      file = QUILLOW_CJK_FONT_FILE;
#endif
    } else {
#ifdef QUILLOW_FONT_DIR
      file = std::filesystem::path(QUILLOW_FONT_DIR) / n.file;
#endif
    }
    // With an error code, a file that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    if (!file.empty() && std::filesystem::is_regular_file(file, ec)) return SystemFontFiles::Face{file, n.index};
  }
  return std::nullopt;
}
#endif

}  // namespace

#if defined(QUILLOW_HAVE_FONTCONFIG) && defined(__SANITIZE_ADDRESS__)
// fontconfig keeps its configuration and caches for the whole process and frees some of them
// only at FcFini, which a program that may still draw text never calls; the leak checker of a
// sanitizer build is told to leave that library's blocks alone.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

std::optional<SystemFontFiles::Face> SystemFontFiles::Find(std::string_view family, std::string_view style) {
  static std::mutex mutex;
  static std::map<std::pair<std::string, std::string>, std::optional<Face>> found;
  const std::lock_guard lock(mutex);
  // The key owns copies of the names, which also gives Match the terminated strings its C calls
  // need.
  auto key = std::make_pair(std::string(family), std::string(style));
  if (auto it = found.find(key); it != found.end()) return it->second;
  std::optional<Face> face;
#ifdef QUILLOW_HAVE_FONTCONFIG
  if (const Fontconfig* fc = Fontconfig::Open()) face = fc->Match(key.first, key.second);
#endif
#if defined(QUILLOW_FONT_DIR) || defined(QUILLOW_CJK_FONT_FILE)
  if (!face) face = Named(family, style);
#endif
  // Empty answers are stored too, so a font installed while the program runs is not noticed for
  // names already asked for.
  found.emplace(std::move(key), face);
  return face;
}

}  // namespace quillow

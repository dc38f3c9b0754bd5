/*
 * Matches a language name typed by the user against a table of ten languages, then against the
 * names of the other device languages. The typed name and the names it is compared with are
 * brought to one lower-case form, so case and the choice of underscore or hyphen do not matter.
 * The same table supplies the text for a refusal.
 */
#include "app/LanguageNames.h"

#include <array>

#include "platform/core/Utf8.h"

namespace quillow::app {

namespace {

struct GameLanguage {
  SystemLanguage language;
  const char* english;
  const char* native;
  const char* code;
};

// The game's ten languages, in the order of the options menu.
constexpr std::array<GameLanguage, 10> GAME_LANGUAGES{{
    {SystemLanguage::English, "English", "English", "en"},
    {SystemLanguage::German, "German", "Deutsch", "de"},
    {SystemLanguage::Spanish, "Spanish", "Español", "es"},
    {SystemLanguage::French, "French", "Français", "fr"},
    {SystemLanguage::Italian, "Italian", "Italiano", "it"},
    {SystemLanguage::Portuguese, "Portuguese", "Português", "pt"},
    {SystemLanguage::Russian, "Russian", "Русский", "ru"},
    {SystemLanguage::Korean, "Korean", "한국어", "ko"},
    {SystemLanguage::Chinese, "Chinese", "中文", "zh"},
    {SystemLanguage::Japanese, "Japanese", "日本語", "ja"},
}};

// Lower case for the letters the names above use: ASCII, Latin-1 and Cyrillic capitals.
std::string Folded(std::string_view text) {
  std::string out;
  for (char32_t c : Utf8::Decode(text)) {
    // Capitals in these ranges sit 0x20 below their small letters, so Р (0x420) becomes р (0x440);
    // 0xD7 is the multiplication sign, not a letter.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x410 && c <= 0x42F)) c += 0x20;
    if (c >= 0x400 && c <= 0x40F) c += 0x50;
    if (c == U'_') c = U'-';
    Utf8::Append(c, out);
  }
  return out;
}

}  // namespace

std::optional<SystemLanguage> LanguageFromName(std::string_view name) {
  const std::string wanted = Folded(name);
  for (const GameLanguage& g : GAME_LANGUAGES) {
    const std::string culture = Folded(CultureNameFor(g.language));
    // The codes are stored in lower case already, so they are compared without folding.
    if (wanted == Folded(g.english) || wanted == Folded(g.native) || wanted == g.code || wanted == culture)
      return g.language;
  }
  for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
    const auto language = static_cast<SystemLanguage>(i);
    if (language != SystemLanguage::Unknown && wanted == Folded(SystemLanguageName(language))) return language;
  }
  return std::nullopt;
}

std::string AcceptedLanguageNames() {
  std::string out;
  for (const GameLanguage& g : GAME_LANGUAGES) {
    if (!out.empty()) out += ", ";
    out += g.english;
    // Leaves out a native name equal to the English one: "English/en", but "German/Deutsch/de".
    if (std::string_view(g.native) != g.english) out += std::string("/") + g.native;
    out += std::string("/") + g.code;
  }
  return out;
}

}  // namespace quillow::app

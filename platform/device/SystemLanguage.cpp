/*
 * Turns device languages into their names and back, and into the culture names a device would
 * report. Names go through a table indexed by the enum's value, cultures through a switch, and the
 * preferred language list is built from the culture.
 */
#include "platform/device/SystemLanguage.h"

#include <array>

namespace quillow {

namespace {
// Must keep the enum's order, since a position here is cast to and from SystemLanguage: English is
// 10 in both. A new language needs its name at the same place and a larger array size.
constexpr std::array<const char*, 44> NAMES{
    "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
    "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
    "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
    "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
    "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Hindi",      "Unknown"};
}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
  // A negative value turns into a huge index, so the one upper bound check covers both ends.
  const auto index = static_cast<std::size_t>(language);
  return index < NAMES.size() ? NAMES[index] : "Unknown";
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
  // The match is exact, letter case included: "german" gives nullopt, while "Unknown" gives the
  // enum's own Unknown.
  for (std::size_t i = 0; i < NAMES.size(); ++i)
    if (name == NAMES[i]) return static_cast<SystemLanguage>(i);
  return std::nullopt;
}

std::string CultureNameFor(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::German:
      return "de-DE";
    case SystemLanguage::Spanish:
      return "es-ES";
    case SystemLanguage::French:
      return "fr-FR";
    case SystemLanguage::Italian:
      return "it-IT";
    case SystemLanguage::Portuguese:
      return "pt-BR";
    case SystemLanguage::Russian:
      return "ru-RU";
    case SystemLanguage::Korean:
      return "ko-KR";
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
      return "zh-CN";
    case SystemLanguage::ChineseTraditional:
      return "zh-TW";
    case SystemLanguage::Japanese:
      return "ja-JP";
    case SystemLanguage::Dutch:
      return "nl-NL";
    // Swedish, Unknown and others without a case land here along with English.
    default:
      return "en-US";
  }
}

std::vector<std::string> SystemLanguageListFor(SystemLanguage language) {
  const std::string culture = CultureNameFor(language);
  // Compares the culture, not the language, so Swedish also gets "en-US" once instead of twice.
  // German gives "de-DE", "en-US".
  if (culture == "en-US") return {culture};
  return {culture, "en-US"};
}

}  // namespace quillow

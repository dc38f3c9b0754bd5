#include "platform/device/SystemLanguage.h"

#include <array>

namespace quillow {

namespace {
constexpr std::array<const char*, 44> NAMES{
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
    "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew",
    "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian",
    "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian",
    "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified",
    "ChineseTraditional", "Hindi", "Unknown"};
}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
  const auto index = static_cast<std::size_t>(language);
  return index < NAMES.size() ? NAMES[index] : "Unknown";
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
  for (std::size_t i = 0; i < NAMES.size(); ++i)
    if (name == NAMES[i]) return static_cast<SystemLanguage>(i);
  return std::nullopt;
}

}  // namespace quillow

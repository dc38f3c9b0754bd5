#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillow {

// The device languages the engine can report.
enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Hindi,
  Unknown
};

const char* SystemLanguageName(SystemLanguage language);
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);

// The culture a device set to this language usually runs in ("ko-KR" for Korean, "en-US" for
// English and for languages without a culture of their own here).
std::string CultureNameFor(SystemLanguage language);
// The device's list of preferred languages when this one is set: its culture first, then
// English ("en-US") as the device's fallback; just "en-US" for English.
std::vector<std::string> SystemLanguageListFor(SystemLanguage language);

}  // namespace quillow

#pragma once
// The names --language takes: for each of the game's ten languages its English name, its own
// name and its ISO code, alone or with the region ("japanese", "日本語", "ja", "ja-JP"), in any
// case; any other device language by its English name.
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/SystemLanguage.h"

namespace quillow::app {

std::optional<SystemLanguage> LanguageFromName(std::string_view name);
// The accepted names, for a refusal: "English/en, Deutsch/German/de, ...".
std::string AcceptedLanguageNames();

}  // namespace quillow::app
